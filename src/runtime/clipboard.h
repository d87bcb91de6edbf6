#pragma once

#include "runtime/text_value.h"

// The text crosses as Unicode, so other programs read it rightly whatever the system's code page.

namespace limitup {

/// Empty when the clipboard holds no text or another program has it open.
TextValue ClipboardText();

/// Replaces all that the clipboard holds. False when the text could not be put there.
bool SetClipboardText(const TextValue& text);

}  // namespace limitup
