#pragma once

namespace limitup {

/// The program from start to end, and the objects that live as long.
class AppStartup {
public:
    AppStartup() = delete;

    /// Opens the main window and returns when it has closed. `RunProgram` calls it.
    static int Entry();

private:
    static void ConstructAll();
    static void ConstructGlobals();
    /// The exit routine. It runs while COM is still there for the objects that need it.
    static void DestroyAll();
    static void DestroyGlobals();
};

}  // namespace limitup
