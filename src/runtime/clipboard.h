#pragma once

#include "runtime/text_value.h"
#include "runtime/win32.h"

// The text crosses as Unicode, so other programs read it rightly whatever the system's code page.

namespace limitup {

/// Empty when the clipboard holds no text or another program has it open.
TextValue ClipboardText();

/// The UTF-16 text in a block of global memory, up to its first zero or else to the block's end:
/// the program that put it on the clipboard need not have terminated it.
TextValue TextOfGlobalMemory(HGLOBAL memory);

/// Replaces all that the clipboard holds. False when the text could not be put there.
bool SetClipboardText(const TextValue& text);

}  // namespace limitup
