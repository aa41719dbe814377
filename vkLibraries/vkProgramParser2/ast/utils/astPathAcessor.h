#pragma once

// Finds an element below a hierarchy element by a path of element kinds, each step optionally
// picking a child by position ("#1") or by a property value ("@name=User").

#include "vkLibraries/vkProgramParser2/ast/astBase/astElementBase.h"

namespace ProgramParser2
{

struct stAstPathParams
{
    int nIndexType = 0;
    XString strElementType{""};
    XString strIndexText{""};
    long nIndex = 0;
    XString strPropertyName{""};
    XString strPropertyValue{""};
};

class CAstPathAcessor
{
public:
    static CAstElement& GetAstElementByPath(CAstHierachyElement& start, XString path);
    static CAstElement* FindAstElementByPath(CAstElement& start, XString path);
    static bool ExistsAstElementByPath(CAstHierachyElement& start, XString path);
    static bool ParsePathElement(XString step, stAstPathParams& params);
    static CAstElement* GetChildHolderBySinglePathElement(CAstElement* element, stAstPathParams& params);
};

} // namespace ProgramParser2
