#include "vkLibraries/vkProgramParser2/fileManipulator/fileManipulator.h"

#include "vkLibraries/vkProgramParser2/ast/abstractSyntaxTree/abstractSyntaxTree.h"
#include "vkLibraries/vkProgramParser2/ast/astBase/astElementsFactory.h"
#include "vkLibraries/vkProgramParser2/ast/codeUpdaters/astUpdaterOptimize.h"
#include "vkLibraries/vkProgramParser2/ast/codeUpdaters/astUpdaterProgrammingMarks.h"
#include "vkLibraries/vkProgramParser2/ast/codeUpdaters/astUpdaterReformatter.h"
#include "vkLibraries/vkProgramParser2/ast/compareAndMerge/astMerge.h"
#include "vkLibraries/vkProgramParser2/ast/convertCodeAstXml/convertCodeAstXml.h"
#include "vkLibraries/vkProgramParser2/generators/codeGenerators.h"
#include "vkLibraries/vkProgramParser2/parsers/base/parserNotifierToAst.h"
#include "vkLibraries/vkProgramParser2/parsers/php/parserPhp.h"

#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkFileSystem/helpers/fileHelper.h"
#include "vkCore/vkXmlManipulator/XmlManipulator.h"

#include <exception>

namespace ProgramParser2
{

template <class TBody>
auto CAbstractFileManipulator::Guarded(TBody&& body) -> decltype(body())
{
    try
    {
        return body();
    }
    catch (Velkor::CException& exception)
    {
        exception.AppendTraceData("Error parsing PHP file [%ts]", XString(m_sourcePath.GetAsPCXSTR()));
        exception.SetLocationFile(XString(m_sourcePath.GetAsPCXSTR()));
        throw;
    }
}

CAbstractFileManipulator::CAbstractFileManipulator() : m_tree(new CAbstractSyntaxTree()) {}

CAbstractFileManipulator::~CAbstractFileManipulator()
{
    delete m_tree;
}

CAstNamespaceManager* CAbstractFileManipulator::GetNamespaceManager()
{
    return &m_tree->GetNamespaceManager();
}

bool CAbstractFileManipulator::ParseSourceFile(Velkor::CFilePath path)
{
    m_sourcePath = path;
    return Guarded([&] { return ParseSourceBuffer(Velkor::CFileHelper::LoadStringFromFileA(path)); });
}

bool CAbstractFileManipulator::TryParseSourceFile(Velkor::CFilePath path)
{
    m_lastFailure = XString("");
    try
    {
        if (ParseSourceFile(path))
            return true;
        // Not PHP code: a template, or no text at all.
        m_lastFailure =
            XString(XString::FromFormat("The file does not begin with \"<?php\" (%ts:1)", XString(path.GetAsPCXSTR())));
        return false;
    }
    catch (const Velkor::CException& exception)
    {
        m_lastFailure = DescribeParseFailure(exception, XString(path.GetAsPCXSTR()));
        return false;
    }
}

bool CAbstractFileManipulator::SaveSourceFile(Velkor::CFilePath path)
{
    return Guarded([&] {
        const XString text = SaveSourceString();
        bool saved = false;
        try
        {
            saved = Velkor::CFileHelper::SaveStringToFileA(path, text);
        }
        catch (const Velkor::CException&)
        {
            throw;
        }
        catch (const std::exception& exception)
        {
            VK_THROW_EXCEPTION_MSG("Can't write file [%ts]. Error [%s]", XString(path.GetAsPCXSTR()), exception.what());
        }
        if (!saved)
            VK_THROW_EXCEPTION_MSG("Can't write file [%ts]", XString(path.GetAsPCXSTR()));
        return true;
    });
}

bool CAbstractFileManipulator::LoadAstBuffer(XString text)
{
    return Guarded([&] {
        Velkor::CXmlManipulator document;
        if (!document.LoadFromBuffer(text, Velkor::CFilePath()))
            return false;
        return LoadAstXml(document, true);
    });
}

bool CAbstractFileManipulator::LoadAstFile(Velkor::CFilePath path)
{
    return Guarded([&] {
        Velkor::CXmlManipulator document;
        if (!document.LoadFromFile(path))
            return false;
        return LoadAstXml(document, true);
    });
}

bool CAbstractFileManipulator::SaveAstXml(Velkor::CXmlManipulator& document, bool bSaveModifiedFlags)
{
    return Guarded([&] { return CConvertAstToXml::Convert(*m_tree, document, bSaveModifiedFlags); });
}

bool CAbstractFileManipulator::SaveAstFile(Velkor::CFilePath path, bool bSaveModifiedFlags)
{
    return Guarded([&] {
        Velkor::CXmlManipulator document;
        SaveAstXml(document, bSaveModifiedFlags);
        bool saved = false;
        try
        {
            saved = document.SaveToFile(path);
        }
        catch (const Velkor::CException&)
        {
            throw;
        }
        catch (const std::exception& exception)
        {
            VK_THROW_EXCEPTION_MSG("Can't write file [%ts]. Error [%s]", XString(path.GetAsPCXSTR()), exception.what());
        }
        if (!saved)
            VK_THROW_EXCEPTION_MSG("Can't write file [%ts]", XString(path.GetAsPCXSTR()));
        return true;
    });
}

bool CAbstractFileManipulator::RemoveAllWhitespaces()
{
    return Guarded([&] { return CAstUpdaterCodeCleaner::RemoveAllWhitespaces(*m_tree); });
}

bool CAbstractFileManipulator::RemoveAllGenerableContent()
{
    return Guarded([&] { return CAstUpdaterCodeCleaner::RemoveAllGeneratableContent(*m_tree); });
}

bool CAbstractFileManipulator::OptimizeAst()
{
    return Guarded([&] { return CAstUpdaterOptimize::OptimizeAbstractSyntaxTree(*m_tree); });
}

bool CAbstractFileManipulator::UnoptimizeAst()
{
    return Guarded([&] { return CAstUpdaterUnoptimize::UnoptimizeAbstractSyntaxTree(*m_tree); });
}

bool CAbstractFileManipulator::ReformatAst(bool bModifiedElementsOnly, long nMaximumCharsOnRow,
                                           XString strDefaultNewLine, XString strDefaultIndent)
{
    return Guarded([&] {
        CAstUpdaterComputeProgrammingMarks::ProceedAst(*m_tree, bModifiedElementsOnly);
        return CAstUpdaterReformatter::ProceedAst(*m_tree, bModifiedElementsOnly, strDefaultNewLine, strDefaultIndent,
                                                  nMaximumCharsOnRow);
    });
}

bool CAbstractFileManipulator::InvalidateAllElements()
{
    return Guarded([&] {
        m_tree->GetRootHierarchyElement().SetModifiedFlag(true);
        return true;
    });
}

bool CAbstractFileManipulator::MergeWithAst(CAbstractFileManipulator& source, CAstMergeRules& rules)
{
    return Guarded([&] {
        stAstMergeRulesVisitor visitor(rules);
        CAstMerge merge(visitor, *source.m_tree, *m_tree);
        merge.Merge();
        return true;
    });
}

bool CPhpFileManipulator::ParseSourceBuffer(XString text)
{
    return Guarded([&] {
        try
        {
            CNotifierParserToAst notifier(CAstPhpElementsFactory::GetFactory(), *m_tree);
            CPhpParserContext context(text);
            CParserPhp parser(notifier);
            const bool parsed = parser.Parse(context);
            // A file that ends inside a class or function body is cut short: what it lost can't be told.
            if (parsed && parser.GetUnclosedBlock())
            {
                Velkor::CException exception;
                exception.SetMessage(XString("The block opened here is not closed at the end of the file"));
                exception.SetLocationLine(CParserPhp::LineAt(context, parser.GetUnclosedBlock()));
                VK_THROW_EXCEPTION(exception);
            }
            return parsed;
        }
        catch (const Velkor::CException&)
        {
            throw;
        }
        catch (const std::exception& exception)
        {
            VK_THROW_EXCEPTION_MSG("Unhanded exception during buffer parsing. Error [%s]", exception.what());
        }
    });
}

XString CPhpFileManipulator::SaveSourceString()
{
    return Guarded([&] {
        CGeneratorPhp generator;
        CGeneratorPhpContext context;
        generator.Convert(*m_tree, context);
        return context.GetData();
    });
}

bool CPhpFileManipulator::LoadAstXml(Velkor::CXmlManipulator& document, bool)
{
    return Guarded(
        [&] { return CConvertXmlToAst::Convert(CAstPhpElementsFactory::GetFactory(), document, *m_tree, nullptr); });
}

} // namespace ProgramParser2
