// The studio's menus and toolbar: an entry for every automation method of the control.
#pragma once

class MenuTexts;
class QMenu;
class StudioWindow;

// Fills the window's menu bar and toolbar, labelling every entry through `texts`. Entries
// whose automation method the control lacks are disabled. Returns the "Open Recent" submenu.
QMenu* BuildMenus(StudioWindow& window, MenuTexts& texts);
