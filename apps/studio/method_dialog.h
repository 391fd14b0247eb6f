// Calls any automation method of the control, chosen from a list, asking for its arguments
// one by one and showing the result and the outputs: the way to reach methods that have no
// menu entry of their own, and methods the control gained after the menus were written.
#pragma once

class StudioWindow;

void RunMethodDialog(StudioWindow& window);
