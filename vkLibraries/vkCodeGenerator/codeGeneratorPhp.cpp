/*
 * Writes PHP source from an XML tree. PhpDefinitions ties element names to handlers and fixes
 * which elements may stand inside which; the base class walks the tree and calls a handler at
 * begin, between children and at end. Handlers for classes, functions, blocks and arrays raise the
 * level at begin and lower it at end, and children copy the raised level for their indentation.
 * Calls, assignments and parameters append to the line already started, so the output depends on
 * the order of the calls. The helpers at the top choose between attribute, content and child
 * elements, and add PHP quotes.
 */
#include "vkLibraries/vkCodeGenerator/codeGeneratorPhp.h"

#include "vkCore/vkDebug/assertHook.h"
#include "vkCore/vkFileSystem/filePath/filePath.h"
#include "vkCore/vkString/Helpers/StringNameHelper.h"

namespace Velkor
{
using CodeGenerator::stCurrentLevelDefs;
using CodeGenerator::StructureDefinition;

namespace
{
// The grammar of the generator, built as one object. The child maps hold plain pointers to sibling
// members, so an instance must stay where it was built; a copy would still point into the
// original.
struct PhpDefinitions
{
    // Two definitions share the element name "array": the one reached from var and item writes
    // "array (...)", the one reached from assign-value writes "[...]". A lookup goes through the
    // parent's own child map, so the names do not clash as long as no parent gets both.
    PhpDefinitions()
        : codePhp("code-php", &CCodeGeneratorPhp::OnElement_CodePhp),
          classDef("class", &CCodeGeneratorPhp::OnElement_Class), var("var", &CCodeGeneratorPhp::OnElement_Var),
          function("function", &CCodeGeneratorPhp::OnElement_Function),
          textLine("text-line", &CodeGenerator::CCodeGeneratorAbstract::OnElement_TextLine),
          code("code", &CCodeGeneratorPhp::OnElement_Code),
          codeBlock("code-block", &CCodeGeneratorPhp::OnElement_CodeBlock),
          requireOnce("require-once", &CCodeGeneratorPhp::OnElement_RequireOnce),
          array("array", &CCodeGeneratorPhp::OnElement_Array), item("item", &CCodeGeneratorPhp::OnElement_ArrayItem),
          variable("variable", &CCodeGeneratorPhp::OnElement_Variable),
          assignValue("assign-value", &CCodeGeneratorPhp::OnElement_VariableAssignValue),
          assignPropertyValue("assign-property-value", &CCodeGeneratorPhp::OnElement_VariableAssignPropertyValue),
          callMethod("call-method", &CCodeGeneratorPhp::OnElement_VariableCallMethod),
          withParam("with-param", &CCodeGeneratorPhp::OnElement_VariableCallMethodParam),
          withArrayParam("with-array-param", &CCodeGeneratorPhp::OnElement_VariableCallMethodParamArray),
          returnDef("return", &CCodeGeneratorPhp::OnElement_Return),
          expressionArray("array", &CCodeGeneratorPhp::OnElement_ExpressionArray),
          value("value", &CCodeGeneratorPhp::OnElement_ExpressionValue),
          keyValue("key-value", &CCodeGeneratorPhp::OnElement_ExpressionKeyValue)
    {
        for (StructureDefinition* child :
             {&classDef, &var, &textLine, &requireOnce, &function, &variable, &codeBlock, &returnDef})
            codePhp.AddChild(*child);
        for (StructureDefinition* child : {&var, &textLine, &function, &variable})
            classDef.AddChild(*child);
        var.AddChild(array);
        for (StructureDefinition* child : {&code, &variable, &codeBlock, &returnDef})
            function.AddChild(*child);
        // The block is among its own children, so blocks can nest. A return element is not, so a
        // return inside a block has to come as the text of a code element.
        for (StructureDefinition* child : {&var, &textLine, &function, &variable, &code, &codeBlock})
            codeBlock.AddChild(*child);
        array.AddChild(item);
        // item and array refer to each other, which permits arrays within arrays.
        item.AddChild(array);
        for (StructureDefinition* child : {&callMethod, &assignPropertyValue, &assignValue})
            variable.AddChild(*child);
        assignValue.AddChild(expressionArray);
        callMethod.AddChild(withParam);
        callMethod.AddChild(withArrayParam);
        withArrayParam.AddChild(withParam);
        // The variable below a return also writes the closing semicolon, in its end phase.
        returnDef.AddChild(variable);
        expressionArray.AddChild(value);
        expressionArray.AddChild(keyValue);
    }
    StructureDefinition codePhp, classDef, var, function, textLine, code, codeBlock, requireOnce, array, item, variable,
        assignValue, assignPropertyValue, callMethod, withParam, withArrayParam, returnDef, expressionArray, value,
        keyValue;
};

bool IsBegin(const stCurrentLevelDefs& level)
{
    // A handler runs at least twice per element, at begin and at end, so one that writes a single
    // piece of text has to test the phase.
    return level.phase == stCurrentLevelDefs::enmPhaseBegin;
}

// The quote the element asks for with "encapsuled".
const char* Quote(stCurrentLevelDefs& level)
{
    return level.GetParam("encapsuled").AsBool(false) ? "'" : "";
}

// The value between the element's own quotes, escaped when the quotes are there.
XString Quoted(stCurrentLevelDefs& level, const XString& value)
{
    const char* quote = Quote(level);
    // Without "encapsuled" the value is a PHP expression and goes out as written, so $x['k'] keeps
    // its quotes. With it, a'b becomes 'a\'b'.
    if (!*quote)
        return value;
    XString result(quote);
    result += CCodeGeneratorPhp::EscapeSingleQuoted(value);
    result += quote;
    return result;
}

XString SingleQuoted(const XString& text)
{
    XString result("'");
    result += CCodeGeneratorPhp::EscapeSingleQuoted(text);
    result += "'";
    return result;
}

// The attribute "value", else the trimmed content of an element without child elements, else null.
XString ValueOrContent(stCurrentLevelDefs& level)
{
    // The attribute wins over the content and, unlike the content, is not trimmed.
    if (level.HasParam("value"))
        return level.GetParam("value");
    // Null tells the caller that the child elements will write the value. It must stay distinct
    // from empty text: a var with neither value nor content becomes ''.
    if (level.hasChildElements)
        return String::NullString();
    XString content = level.GetInnerContent();
    content.Trim();
    return content;
}

bool IsStringTyped(stCurrentLevelDefs& level)
{
    // A missing type counts as string. Another type, such as int or direct, leaves the value
    // unquoted.
    return !level.HasParam("type") || level.GetParam("type") == "string";
}

// The value-or-content, in quotes when string-typed and present.
XString TypedValue(stCurrentLevelDefs& level)
{
    XString value = ValueOrContent(level);
    // The null test keeps quotes from being written in front of a nested array.
    if (!value.IsNull() && IsStringTyped(level))
        value = SingleQuoted(value);
    return value;
}
} // namespace

CCodeGeneratorPhp::CCodeGeneratorPhp() : m_closeTag(true)
{
    // Four spaces per level and no separator after the last line replace the base defaults of two
    // spaces and a final separator. With the closing tag on, the result ends exactly at "?>".
    SetIndentWidth(4);
    SetFinalSeparator(false);
}

StructureDefinition& CCodeGeneratorPhp::OnBeginCodeGenerator()
{
    // Built on the first call and then shared by all instances of the generator, so a change made
    // through the returned reference would show in each later run.
    static PhpDefinitions definitions;
    return definitions.codePhp;
}

XString CCodeGeneratorPhp::EscapeSingleQuoted(const XString& text)
{
    // Null is handed back before the loop below reads the characters through a pointer.
    if (text.IsNull())
        return text;
    std::string escaped;
    for (const char* c = text.GetString(); *c; ++c)
    {
        // The backslash needs escaping as well as the quote: a value ending in a backslash would
        // otherwise escape the closing quote of the literal. The scan goes byte by byte, which
        // suits UTF-8, where neither character occurs inside a multi-byte sequence.
        if (*c == '\\' || *c == '\'')
            escaped += '\\';
        escaped += *c;
    }
    return XString(escaped.c_str());
}

void CCodeGeneratorPhp::OnElement_CodePhp(stCurrentLevelDefs& level)
{
    // The closing tag is a setting of the PHP class, while the level carries a pointer to the
    // abstract base, hence the cast.
    CCodeGeneratorPhp* generator = dynamic_cast<CCodeGeneratorPhp*>(level.generator);
    if (!VK_CHECK(generator != nullptr, "OnElement_CodePhp"))
        return;
    if (IsBegin(level))
        level.SetCode("<?php");
    else if (level.phase == stCurrentLevelDefs::enmPhaseEnd && generator->IsCloseTag())
        level.SetCode("?>");
}

void CCodeGeneratorPhp::OnElement_Class(stCurrentLevelDefs& level)
{
    if (IsBegin(level))
    {
        XString type = level.GetParam("type");
        // The type, for example abstract, brings its own trailing space, so that a class with an
        // empty or absent type starts directly with "class".
        type = type.IsNullOrEmpty() ? XString("") : type + XString(" ");
        XString extends("");
        if (level.HasParam("extends"))
            extends = XString(" extends ") + level.GetParam("extends");
        level.SetCodeFmt("%tsclass %ts%ts", type, level.GetParam("name"), extends);
        level.SetCode("{");
        // Raised after the brace is written, so the brace stands under the class line and the
        // members one step deeper.
        ++level.level;
    }
    else if (level.phase == stCurrentLevelDefs::enmPhaseEnd)
    {
        // Lowered before the brace is written, to bring it back to the column of the opening one.
        --level.level;
        level.SetCode("}");
    }
}

void CCodeGeneratorPhp::OnElement_Var(stCurrentLevelDefs& level)
{
    if (IsBegin(level))
    {
        // Null here means an array child follows. The line then ends after "= ", and the array
        // starts a line of its own one level deeper.
        XString value = TypedValue(level);
        const XString access = level.HasParam("access") ? level.GetParam("access") : XString("public");
        level.SetCodeFmt("%ts $%ts = %ts", access, level.GetParam("name"), value.IsNull() ? XString("") : value);
        ++level.level;
    }
    else if (level.phase == stCurrentLevelDefs::enmPhaseEnd)
    {
        // Appends to the last line written by whichever element came last: the property line
        // itself, or the ")" of a nested array, which gives ");".
        level.AppendCode(";");
        --level.level;
    }
}

void CCodeGeneratorPhp::OnElement_Function(stCurrentLevelDefs& level)
{
    if (IsBegin(level))
    {
        const XString modifier = level.HasParam("modifier") ? level.GetParam("modifier") + XString(" ") : XString("");
        const XString params = level.HasParam("params") ? level.GetParam("params") : XString("");
        level.SetCodeFmt("%tsfunction %ts(%ts)", modifier, level.GetParam("name"), params);
        // The brace is written even for a function without children, so an empty function still
        // gets a complete body.
        level.SetCode("{");
        ++level.level;
    }
    else if (level.phase == stCurrentLevelDefs::enmPhaseEnd)
    {
        --level.level;
        level.SetCode("}");
    }
}

void CCodeGeneratorPhp::OnElement_Code(stCurrentLevelDefs& level)
{
    if (!IsBegin(level))
        return;
    const XString content = level.GetInnerContent();
    // The type append continues the last line, as in "return 1;" followed by " // x". Otherwise
    // the whole content becomes one entry in the result, and indentation is put in front of its
    // first line only.
    if (level.GetParam("type") == "append")
        level.AppendCode(content.GetString());
    else
        level.SetCode(content.GetString());
}

// An absent "begin" or "end" writes no line.
void CCodeGeneratorPhp::OnElement_CodeBlock(stCurrentLevelDefs& level)
{
    // Tested in each phase, so a skipped block leaves out both begin and end and does not touch
    // the level.
    if (level.GetParam("nonempty").AsBool(false) && !level.hasChildElements)
        return;
    if (IsBegin(level))
    {
        if (level.HasParam("begin"))
            level.SetCode(level.GetParam("begin").GetString());
        // The level rises even without a begin text, so a block with no attributes still indents
        // its children by one step.
        ++level.level;
    }
    else if (level.phase == stCurrentLevelDefs::enmPhaseEnd)
    {
        --level.level;
        if (level.HasParam("end"))
            level.SetCode(level.GetParam("end").GetString());
    }
}

void CCodeGeneratorPhp::OnElement_RequireOnce(stCurrentLevelDefs& level)
{
    if (!IsBegin(level))
        return;
    XString file = level.GetParam("file");
    // The conversion applies to the file name alone: path lib and file MyClass.php give
    // lib/my_class.php, and the directory part keeps its spelling.
    if (level.GetParam("convert-file-name") == "underline")
        file = String::CStringNameHelper::ConvertCamelCaseToUnderline(file, '_', true, false);
    const XString path = CFilePath(CFilePath(level.GetParam("path")), CFilePath(file)).GetPathInUniversalFormat();
    level.SetCodeFmt("require_once %ts;", SingleQuoted(path));
}

void CCodeGeneratorPhp::OnElement_Array(stCurrentLevelDefs& level)
{
    if (IsBegin(level))
    {
        // Starts a line of its own, because this form follows a property or item line that ends in
        // "= " or "=> ".
        level.SetCode("array (");
        ++level.level;
    }
    else if (level.phase == stCurrentLevelDefs::enmPhaseEnd)
    {
        --level.level;
        level.SetCode(")");
    }
}

void CCodeGeneratorPhp::OnElement_ArrayItem(stCurrentLevelDefs& level)
{
    if (IsBegin(level))
    {
        const XString value = TypedValue(level);
        // A keyed item gets its own line. With a nested array the value is null, so the line stops
        // after "=> " and the array follows below.
        if (level.HasParam("key"))
            level.SetCodeFmt("%ts => %ts", SingleQuoted(level.GetParam("key")), value.IsNull() ? XString("") : value);
        else if (!value.IsNull())
        {
            // Items without a key share one line: the first opens it and the others append after
            // the comma left by the previous item, so a, b and c come out as 'a','b','c'.
            if (level.isFirst)
                level.SetCode(value.GetString());
            else
                level.AppendCode(value.GetString());
        }
        ++level.level;
    }
    else if (level.phase == stCurrentLevelDefs::enmPhaseEnd)
    {
        // The comma lands behind everything the item wrote, including the ")" of a nested array.
        // The last item gets none.
        if (!level.isLast)
            level.AppendCode(",");
        --level.level;
    }
}

void CCodeGeneratorPhp::OnElement_Variable(stCurrentLevelDefs& level)
{
    if (IsBegin(level))
    {
        const XString modifier = level.GetParam("modifier");
        const XString prefix = modifier.IsNullOrEmpty() ? XString("") : modifier + XString(" ");
        // Starts a new line, unless the parent is a return: then the walk has set append mode and
        // the text continues after "return ".
        level.SetCodeFmt("%ts$%ts", prefix, level.GetParam("name"));
    }
    else if (level.phase == stCurrentLevelDefs::enmPhaseEnd)
        level.AppendCode(";");
}

void CCodeGeneratorPhp::OnElement_VariableAssignValue(stCurrentLevelDefs& level)
{
    if (!IsBegin(level))
        return;
    // A value attribute is quoted on request through "encapsuled". Element content is taken as a
    // PHP expression and is not quoted, so $y + 1 stays as it is.
    if (level.HasParam("value"))
        level.AppendCodeFmt(" = %ts", Quoted(level, level.GetParam("value")));
    else if (level.hasChildElements)
        level.AppendCode(" = ");
    else
        level.AppendCodeFmt(" = %ts", level.GetInnerContent());
}

void CCodeGeneratorPhp::OnElement_VariableAssignPropertyValue(stCurrentLevelDefs& level)
{
    // The name goes out as written; quoting and escaping apply to the value.
    if (IsBegin(level))
        level.AppendCodeFmt("->%ts = %ts", level.GetParam("name"), Quoted(level, level.GetParam("value")));
}

void CCodeGeneratorPhp::OnElement_VariableCallMethod(stCurrentLevelDefs& level)
{
    switch (level.phase)
    {
    case stCurrentLevelDefs::enmPhaseBegin: level.AppendCodeFmt("->%ts(", level.GetParam("name")); break;
    // The between phase runs once fewer than there are parameters, so one parameter gets no comma
    // and none gives "()".
    case stCurrentLevelDefs::enmPhaseBetween: level.AppendCode(", "); break;
    case stCurrentLevelDefs::enmPhaseEnd: level.AppendCode(")"); break;
    }
}

void CCodeGeneratorPhp::OnElement_VariableCallMethodParam(stCurrentLevelDefs& level)
{
    // Appends to the open parenthesis or bracket of the parent, which also supplies the
    // separators.
    if (IsBegin(level))
        level.AppendCode(Quoted(level, level.GetParam("value")).GetString());
}

void CCodeGeneratorPhp::OnElement_VariableCallMethodParamArray(stCurrentLevelDefs& level)
{
    switch (level.phase)
    {
    // The brackets make the nested parameters a single argument of the call: 1 and 2 give f([1,
    // 2]).
    case stCurrentLevelDefs::enmPhaseBegin: level.AppendCode("["); break;
    case stCurrentLevelDefs::enmPhaseBetween: level.AppendCode(", "); break;
    case stCurrentLevelDefs::enmPhaseEnd: level.AppendCode("]"); break;
    }
}

void CCodeGeneratorPhp::OnElement_Return(stCurrentLevelDefs& level)
{
    if (!IsBegin(level))
        return;
    level.SetCode("return ");
    // Set after the write, since a write that goes through AppendCode clears the flag. The walk
    // hands it to the first child, whose first SetCode then continues this line. No semicolon is
    // written here; the variable adds it.
    level.appendNextChild = true;
}

void CCodeGeneratorPhp::OnElement_ExpressionArray(stCurrentLevelDefs& level)
{
    // The child count is the same in all phases, so opening and closing agree on the layout. One
    // child gives [1] on the line, none gives [], and two or more get a line each.
    const bool multiLine = level.GetChildCount() >= 2;
    switch (level.phase)
    {
    case stCurrentLevelDefs::enmPhaseBegin:
        level.AppendCode("[");
        ++level.level;
        // An empty text still writes the indentation, which opens the line that the first child
        // appends to.
        if (multiLine)
            level.SetCode("");
        break;
    case stCurrentLevelDefs::enmPhaseBetween:
        level.AppendCode(",");
        if (multiLine)
            level.SetCode("");
        break;
    case stCurrentLevelDefs::enmPhaseEnd:
        // Lowered first, so that in the multi-line form the bracket returns to the column of the
        // statement.
        --level.level;
        if (multiLine)
            level.SetCode("]");
        else
            level.AppendCode("]");
        break;
    }
}

void CCodeGeneratorPhp::OnElement_ExpressionValue(stCurrentLevelDefs& level)
{
    if (!IsBegin(level))
        return;
    if (level.HasParam("value"))
        level.AppendCode(Quoted(level, level.GetParam("value")).GetString());
    else
        level.SetCode(level.GetInnerContent().GetString());
}

void CCodeGeneratorPhp::OnElement_ExpressionKeyValue(stCurrentLevelDefs& level)
{
    // The key is quoted regardless of "encapsuled", which governs the value alone: key a with
    // value 1 gives 'a' => 1.
    if (IsBegin(level))
        level.AppendCodeFmt("%ts => %ts", SingleQuoted(level.GetParam("key")), Quoted(level, level.GetParam("value")));
}
} // namespace Velkor
