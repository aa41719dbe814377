#pragma once

// Three sample documents in the annotation XML form, with Doctrine's mapping annotations as
// examples: a flat list, one with arrays and a nested annotation, and one whose values carry
// their quote characters. Each is built once, on the first call, and shared by every copy.

#include "vkCore/vkString/vkString.h"

namespace ProgramParser2
{
XString GetAnnotationTestXml();
XString GetAnnotationTestXml_Array();
XString GetAnnotationTestXml_InnerValue();
} // namespace ProgramParser2
