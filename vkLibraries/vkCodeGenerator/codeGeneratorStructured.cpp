/*
 * Writes free-form text from nested lists, with no knowledge of the target language. Lists supply
 * opening text, separators, closing text and indentation, the shared text handler writes the
 * lines, and code and item merely group their children.
 */
#include "vkLibraries/vkCodeGenerator/codeGeneratorStructured.h"

namespace Velkor
{
using CodeGenerator::stCurrentLevelDefs;
using CodeGenerator::StructureDefinition;

namespace
{
// The child maps point at members of this same object, so it must not be copied or moved once
// built.
struct StructuredDefinitions
{
    StructuredDefinitions()
        : code("code", &CCodeGeneratorStructured::OnElement_CodeStructured),
          list("list", &CCodeGeneratorStructured::OnElement_List),
          item("item", &CCodeGeneratorStructured::OnElement_ListItem),
          text("text", &CodeGenerator::CCodeGeneratorAbstract::OnElement_TextLine)
    {
        code.AddChild(text);
        code.AddChild(list);
        list.AddChild(text);
        // Lists and items may hold themselves and each other, so the depth is set by the document.
        list.AddChild(list);
        list.AddChild(item);
        item.AddChild(text);
        item.AddChild(list);
        item.AddChild(item);
    }
    StructureDefinition code;
    StructureDefinition list;
    StructureDefinition item;
    StructureDefinition text;
};
} // namespace

StructureDefinition& CCodeGeneratorStructured::OnBeginCodeGenerator()
{
    // One instance, built at first use, serves all generators of this class.
    static StructuredDefinitions definitions;
    return definitions.code;
}

void CCodeGeneratorStructured::OnElement_CodeStructured(stCurrentLevelDefs&) {}

// Writes nothing and leaves the level alone, so an item's texts stand at the indentation of the
// list around it.
void CCodeGeneratorStructured::OnElement_ListItem(stCurrentLevelDefs&) {}

// With begin "(", separator "," and end ")", two texts a and b at the default width give the lines
// "(", "  a,", "  b" and ")".
void CCodeGeneratorStructured::OnElement_List(stCurrentLevelDefs& level)
{
    switch (level.phase)
    {
    case stCurrentLevelDefs::enmPhaseBegin:
        if (level.HasParam("begin"))
            level.SetCode(level.GetParam("begin").GetString());
        ++level.level;
        break;
    case stCurrentLevelDefs::enmPhaseBetween:
        // Joins the last line written, so it follows the child just finished instead of taking a
        // line of its own.
        if (level.HasParam("separator"))
            level.AppendCode(level.GetParam("separator").GetString());
        break;
    case stCurrentLevelDefs::enmPhaseEnd:
        --level.level;
        if (level.HasParam("end"))
            level.SetCode(level.GetParam("end").GetString());
        break;
    }
}
} // namespace Velkor
