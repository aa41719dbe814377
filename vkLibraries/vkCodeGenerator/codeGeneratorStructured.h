#pragma once

// The structured text generator: the vocabulary code, list, item and text.

#include "vkLibraries/vkCodeGenerator/core/codeGeneratorBase.h"

namespace Velkor
{
class CCodeGeneratorStructured : public CodeGenerator::CCodeGeneratorAbstract
{
public:
    CodeGenerator::StructureDefinition& OnBeginCodeGenerator() override;

    static void OnElement_CodeStructured(CodeGenerator::stCurrentLevelDefs& level);
    static void OnElement_List(CodeGenerator::stCurrentLevelDefs& level);
    static void OnElement_ListItem(CodeGenerator::stCurrentLevelDefs& level);
};
} // namespace Velkor
