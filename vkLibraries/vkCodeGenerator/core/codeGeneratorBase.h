#pragma once

// The frame of the XML-driven code generators: a depth-first walk that calls each element's
// handler before, between and after its children; the handlers write lines.

#include "vkCore/vkDebug/noCopy.h"
#include "vkLibraries/vkCodeGenerator/core/codeGeneratorContext.h"

namespace Velkor
{
namespace CodeGenerator
{
class CCodeGeneratorAbstract
{
public:
    CCodeGeneratorAbstract();
    VK_NO_COPY(CCodeGeneratorAbstract);

    // The root definition, registering the definitions the first time.
    virtual StructureDefinition& OnBeginCodeGenerator() = 0;

    bool GenerateFromBuffer(const XString& xml);
    bool GenerateFromFile(const XString& path, bool startAtFirstChild);
    bool GenerateFromElement(XmlElement element);

    XString GetResultAsString(const XString& separator) const;
    bool SaveResultToFile(const XString& path) const;
    const std::list<XString>& GetResultLines() const { return m_lines; }

    void SetIndent(bool indent) { m_indent = indent; }
    bool IsIndent() const { return m_indent; }
    void SetFinalSeparator(bool finalSeparator) { m_finalSeparator = finalSeparator; }
    void SetIndentWidth(int64_t width) { m_indentWidth = width; }

    static void OnElement_TextLine(stCurrentLevelDefs& level);

protected:
    void BeginGenerate(XmlElement root);
    void RecursiveGenerateCode(stCurrentLevelDefs& level);

private:
    bool m_indent;
    bool m_finalSeparator;
    int64_t m_indentWidth;
    std::list<XString> m_lines;
};
} // namespace CodeGenerator
} // namespace Velkor
