#pragma once
// The way up for the main menu's commands: a sphere that is given one hands
// it to the application, which carries it out, without knowing it.
#include <windows.h>

namespace kelo {

class CommandHandler {
public:
    // False when `message` is no command this handler knows.
    virtual bool dispatchCommand(HWND window, UINT message, WPARAM wParam, LPARAM lParam) = 0;

protected:
    ~CommandHandler() = default;
};

}  // namespace kelo
