#include "runtime/clipboard.h"

#include <algorithm>
#include <string>

#include "runtime/system_handles.h"

namespace limitup {
namespace {

/// Keeps the clipboard open for a scope.
class ClipboardAccess {
public:
    ClipboardAccess() : isOpen_(OpenClipboard(nullptr)) {}
    ClipboardAccess(const ClipboardAccess&) = delete;
    ClipboardAccess& operator=(const ClipboardAccess&) = delete;
    ~ClipboardAccess() {
        if (isOpen_) CloseClipboard();
    }

    bool IsOpen() const { return isOpen_; }

private:
    bool isOpen_;
};

OwnedGlobalMemory TerminatedCopy(const std::wstring& units) {
    OwnedGlobalMemory memory(GlobalAlloc(GHND, (units.size() + 1) * sizeof(wchar_t)));
    const GlobalMemoryLock lock(memory.Get());
    if (!lock.Data()) return {};
    std::ranges::copy(units, static_cast<wchar_t*>(lock.Data()));
    return memory;
}

}  // namespace

TextValue ClipboardText() {
    const ClipboardAccess clipboard;
    return clipboard.IsOpen() ? TextOfGlobalMemory(GetClipboardData(CF_UNICODETEXT)) : TextValue();
}

TextValue TextOfGlobalMemory(HGLOBAL memory) {
    const GlobalMemoryLock lock(memory);
    if (!lock.Data()) return {};
    return Utf16ToText(
        {static_cast<const wchar_t*>(lock.Data()), GlobalSize(memory) / sizeof(wchar_t)});
}

bool SetClipboardText(const TextValue& text) {
    OwnedGlobalMemory memory = TerminatedCopy(TextToUtf16(text));
    const ClipboardAccess clipboard;
    if (!memory || !clipboard.IsOpen() || !EmptyClipboard()) return false;
    if (!SetClipboardData(CF_UNICODETEXT, memory.Get())) return false;
    memory.Disown();
    return true;
}

}  // namespace limitup
