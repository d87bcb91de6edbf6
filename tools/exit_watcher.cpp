// exit_watcher NAME.exe waits for the next process of that name, and ends with its exit code.
// wine_run uses it where an emulator's own exit status cannot be trusted.

#include <windows.h>

#include <tlhelp32.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>

namespace {

using OwnedHandle = std::unique_ptr<void, decltype([](HANDLE handle) { CloseHandle(handle); })>;

constexpr DWORD kPollMilliseconds = 50;

std::set<DWORD> ProcessesNamed(const wchar_t* name) {
    std::set<DWORD> ids;
    const OwnedHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    PROCESSENTRY32W entry{.dwSize = sizeof entry};
    for (BOOL found = Process32FirstW(snapshot.get(), &entry); found;
         found = Process32NextW(snapshot.get(), &entry)) {
        if (lstrcmpiW(entry.szExeFile, name) == 0) ids.insert(entry.th32ProcessID);
    }
    return ids;
}

DWORD AwaitNewProcess(const wchar_t* name) {
    const std::set<DWORD> earlier = ProcessesNamed(name);
    std::puts("watching");
    std::fflush(stdout);
    for (;; Sleep(kPollMilliseconds)) {
        for (const DWORD id : ProcessesNamed(name)) {
            if (!earlier.contains(id)) return id;
        }
    }
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) return EXIT_FAILURE;
    const OwnedHandle process(
        OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, AwaitNewProcess(argv[1])));
    DWORD exitCode = 0;
    const bool known = WaitForSingleObject(process.get(), INFINITE) == WAIT_OBJECT_0 &&
                       GetExitCodeProcess(process.get(), &exitCode);
    return known ? static_cast<int>(exitCode) : EXIT_FAILURE;
}
