#pragma once
// Keys and the characters of mnemonics: whether a key types a character on
// any installed keyboard layout, and where a caption's mnemonic stands.

#include <windows.h>

#include "framework/String.h"

// Upper case of one UTF-16 character.
WCHAR KTKCharUpper(WCHAR ch);
// TRUE when the virtual key types the character (or its upper case) on one
// of the installed layouts, with or without Shift; keypad digits type only
// their digit.
BOOL KTKIsKeyForCharacter(WCHAR ch, UINT nKey);
// Index of the first single '&' ("&&" stands for an ampersand), else -1.
int KTKFindMnemonicPos(const CString& strText);
// The mnemonic of a caption: the character after its first single '&', or
// its first character when it has none (bExplicit tells which); 0 for an
// empty caption.
WCHAR KTKGetMnemonicChar(const CString& strCaption, BOOL& bExplicit);
