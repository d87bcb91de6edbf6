#pragma once

// The one door to the Windows headers, so that every file sees the same set of macros.

// clang-format off
#include <windows.h>
#include <commctrl.h>
#include <ole2.h>
// clang-format on

// Our own names that Windows would rewrite. The system's calls are spelt with their W.
#undef CreateFont
#undef FindText
#undef MessageBox
#undef ReplaceText
