#include "app/app_startup.h"
#include "runtime/program.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    return limitup::RunProgram(limitup::AppStartup::Entry);
}
