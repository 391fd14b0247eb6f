// Helpers for the widget tests: the answer to a message box.
#pragma once

#include <QString>
#include <functional>

// Runs `action`; a message box it opens is read and closed with OK. Returns the box's text,
// empty when none opened.
QString MessageDuring(const std::function<void()>& action);
