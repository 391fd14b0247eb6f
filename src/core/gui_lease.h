// The Qt GUI application that text drawing needs, shared by every open template and batch run
// of a process that has none of its own: started with the first, ended with the last.
#pragma once

#include <memory>

class GuiSession;

std::shared_ptr<GuiSession> LeaseGuiSession();
