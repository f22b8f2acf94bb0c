// The refusal of input that is well formed but asks for more than a reader
// allows (more strings, more unpacked bytes): a kind of read error, told apart
// from damage where the user is told why a file was not used.
#pragma once
#include "platform/exceptions.h"

ORV_EXCEPTION(EReadLimitError, EReadError)
