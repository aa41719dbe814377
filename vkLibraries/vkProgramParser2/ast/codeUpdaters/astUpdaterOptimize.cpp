#include "vkLibraries/vkProgramParser2/ast/codeUpdaters/astUpdaterOptimize.h"

#include "vkLibraries/vkProgramParser2/ast/utils/astTextHelpers.h"

#include "vkLibraries/vkProgramParser2/ast/abstractSyntaxTree/abstractSyntaxTree.h"
#include "vkLibraries/vkProgramParser2/ast/astBase/astElementsDeclarations.h"
#include "vkLibraries/vkProgramParser2/generators/codeGenerators.h"

#include "vkCore/vkExceptions/exception.h"

#include <cctype>

namespace ProgramParser2
{
namespace
{
bool IsAttributeGroup(CAstElement& element)
{
    auto* annotations = dynamic_cast<CAstAnnotations*>(&element);
    return annotations && annotations->GetGroupBeginContent() == "#[";
}

// A block a declaration took, not one of a class's body left standalone.
bool IsOwnBlock(CAstElement& element)
{
    auto* annotations = dynamic_cast<CAstAnnotations*>(&element);
    return annotations && annotations->GetAnnotationsType() == 1;
}

// A variable statement outside a class ("$a = [1];", "static $s;"): PHP's doc comment before it
// is no variable's but goes on to the next declaration, unless a closure's body, a brace in a
// string or an arrow function's parameter drops or takes it first. A constant ("const X = 1;")
// takes it.
enum class enmVariableStatement
{
    owner,
    passes,
    drops
};
enmVariableStatement VariableStatement(CAstHierachyElement& parent, CAstElement& element)
{
    auto* variable = dynamic_cast<CAstVariable*>(&element);
    if (!variable || dynamic_cast<CAstClass*>(&parent))
        return enmVariableStatement::owner;
    auto lower = [](const XString& text) {
        std::string word(text.GetString(), text.GetLength());
        for (char& c : word)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        return word;
    };
    const std::string before = lower(OrEmpty(variable->GetContentBefore()));
    const size_t first = before.find_first_not_of(" \t\r\n");
    if (first != std::string::npos && before.compare(first, 5, "const") == 0)
        return enmVariableStatement::owner;
    const std::string value = lower(OrEmpty(variable->m_variableAssign.Get()));
    if (value.find_first_of("{}") != std::string::npos)
        return enmVariableStatement::drops;
    for (size_t at = value.find("fn"); at != std::string::npos; at = value.find("fn", at + 2))
    {
        const bool wordStart = at == 0 || !(std::isalnum(static_cast<unsigned char>(value[at - 1])) ||
                                            value[at - 1] == '_' || value[at - 1] == '$');
        const size_t next = value.find_first_not_of(" \t\r\n&", at + 2);
        if (wordStart && next != std::string::npos && value[next] == '(')
            return enmVariableStatement::drops;
    }
    return enmVariableStatement::passes;
}

// A statement after which PHP gives no declaration the doc comment read before it: a namespace,
// a declare (its directive takes it), a braced block and a trait use with its rules' block (their
// "}" drops it).
bool DropsDocComment(CAstElement& element)
{
    if (dynamic_cast<CAstNamespaceCurrent*>(&element))
        return true;
    if (dynamic_cast<CAstTraits*>(&element))
        return OrEmpty(element.GetContent()).EndsWith('}');
    auto* block = dynamic_cast<CAstBlockCommand*>(&element);
    if (!block)
        return false;
    if (block->GetGroupEndContent() == "}")
        return true;
    XString text = OrEmpty(block->GetContentBefore());
    text.TrimLeft();
    return text.StartsWith("declare", false);
}

bool IsWordChar(char c)
{
    const unsigned char u = static_cast<unsigned char>(c);
    return std::isalnum(u) || u == '_' || u >= 0x80;
}

// Whether the folded text and the text after it would run into one word ("public" and "function"
// of a tree built without the blank between them); the texts read from a file never do, and keep
// what stands between them ("final$a", "public\nfunction").
bool RunTogether(const XString& folded, const XString& next)
{
    return !folded.IsNullOrEmpty() && !next.IsNullOrEmpty() && IsWordChar(folded.GetString()[folded.GetLength() - 1]) &&
           IsWordChar(next.GetString()[0]);
}

std::string Text(const XString& text, const char* before = "")
{
    const XString whole = OrEmpty(text);
    return before + std::string(whole.GetString(), whole.GetLength());
}

// Every item of a class's property list after the first ("private static ?int $a = 1, $b;") is
// declared with the list's modifiers and type, as PHP's reflection reads it: it is given them (its
// access modifiers and the list's declaration), its own text staying as written.
void GiveListDeclarations(CAstHierachyElement& parent)
{
    const bool inClass = dynamic_cast<CAstClass*>(&parent) != nullptr;
    CAstVariable* previous = nullptr;
    for (auto& child : parent.GetElementsList())
    {
        auto* variable = dynamic_cast<CAstVariable*>(child.get());
        if (!variable)
        {
            if (auto* hierarchy = dynamic_cast<CAstHierachyElement*>(child.get()))
                GiveListDeclarations(*hierarchy);
            continue;
        }
        // A constant's item has no "$" before its name.
        if (inClass && previous && previous->m_variableEnd.Get() == "," &&
            Text(variable->GetContentBefore()).find(Text(variable->GetName(), "$")) != std::string::npos)
        {
            XString declaration = previous->m_listDeclaration.Get();
            if (!IsSet(declaration))
            {
                const std::string first = Text(previous->GetContentBefore());
                const size_t at = first.find(Text(previous->GetName(), "$"));
                declaration = XString(first.substr(0, at == std::string::npos ? 0 : at).c_str());
                declaration.Trim();
                if (!declaration.IsEmpty())
                    declaration += " ";
            }
            if (!declaration.IsEmpty())
                variable->m_listDeclaration.Set(declaration);
            if (!IsSet(variable->GetMemberAccessModifier()))
                variable->SetMemberAccessModifier(previous->GetMemberAccessModifier());
        }
        previous = variable;
    }
}

} // namespace

bool CAstUpdaterOptimize::OptimizeAbstractSyntaxTree(CAbstractSyntaxTree& tree)
{
    CAstUpdaterOptimize updater;
    if (!updater.ProceedHierarchyElementChilds(tree.GetRootHierarchyElement()))
        return false;
    GiveListDeclarations(tree.GetRootHierarchyElement());
    return true;
}

TenmUpdaterResult CAstUpdaterOptimize::ProceedAstElement(CAstHierachyElement& parent, CAstElement& element,
                                                         TAstElementsList::iterator position)
{
    const XString kind = element.GetElementType();
    if (kind == "modifiers")
    {
        OptimizeAstMemberModifier(parent, element, position);
        return RESULT_RESTART;
    }
    if (kind == "annotations-raw")
        return OptimizeAstAnnotationsMove(parent, element, position);
    return RESULT_CONTINUE;
}

TenmUpdaterResult CAstUpdaterOptimize::OptimizeAstMemberModifier(CAstHierachyElement& parent, CAstElement& modifiers,
                                                                 TAstElementsList::iterator position)
{
    TAstElementsList& list = parent.GetElementsList();
    // The text the member is given before it, and the modifiers alone, which its access modifier is
    // read from.
    XString folded = OrEmpty(modifiers.GetContent());
    XString words = folded;
    for (TAstElementsList::iterator cursor = std::next(position);; ++cursor)
    {
        if (cursor == list.end())
            VK_THROW_EXCEPTION_MSG("Can't find any element for attaching member access");
        CAstElement& sibling = **cursor;
        const XString kind = sibling.GetElementType();
        if (kind == "white-space")
            folded += OrEmpty(sibling.GetContent());
        else if (kind == "comment" || kind == "new-line" || kind == "indent")
            // PHP takes comments and line breaks between the modifiers and the member: they stay in
            // its text.
            folded += sibling.ConvertToCodeBefore() + sibling.ConvertToCode() + sibling.ConvertToCodeAfter();
        else if (auto* block = dynamic_cast<CAstAnnotations*>(&sibling))
        {
            // A doc comment between the modifiers, or after them, is the member's as PHP reads it:
            // its text goes into the member's with the modifiers', the block stays before the
            // member, where it is the last one.
            if (!block->IsInDeclaration())
            {
                CGeneratorPhp generator;
                CGeneratorPhpContext code;
                generator.Convert(*block, code);
                folded += code.GetData();
                block->SetInDeclaration(true);
            }
        }
        else if (kind == "modifiers")
        {
            if (RunTogether(folded, sibling.GetContent()))
                folded += " ";
            folded += OrEmpty(sibling.GetContent());
            words += " ";
            words += OrEmpty(sibling.GetContent());
        }
        else if (kind == "function" || kind == "class" || kind == "variable")
        {
            const XString before = OrEmpty(sibling.GetContentBefore());
            if (RunTogether(folded, before.IsEmpty() ? sibling.GetContent() : before))
                folded += " ";
            sibling.SetContentBefore(folded + before);
            XString access(words);
            access.Trim();
            access.MakeLower();  // PHP reads "Private" and "STATIC" as its modifiers
            if (access == "var") // and "var $x" as a public property
                access = "public";
            sibling.SetMemberAccessModifier(access);
            while (position != cursor)
                position = dynamic_cast<CAstAnnotations*>(position->get()) ? std::next(position) : list.Erase(position);
            return RESULT_RESTART;
        }
        else
            VK_THROW_EXCEPTION_MSG("Found unexpected element type [%ts] with content [%ts] when searching for element "
                                   "owning member access modifier [%ts]",
                                   kind, sibling.GetContent(), modifiers.GetContent());
    }
}

CAstHierachyElement* CAstUpdaterOptimize::FindAnnotationsOwner(CAstHierachyElement& parent,
                                                               TAstElementsList::iterator position)
{
    if (m_ownersFound.insert(&parent).second)
        FindAnnotationsOwners(parent);
    const auto found = m_owners.find(position->get());
    return found == m_owners.end() ? nullptr : found->second;
}

void CAstUpdaterOptimize::FindAnnotationsOwners(CAstHierachyElement& parent)
{
    // A declaration has its last doc block and all its attribute groups, in any order, as PHP reads
    // its doc comment and its attributes: another doc block before the owner leaves a doc block out
    // (a doc block between two attribute groups parts them, both stay the owner's).
    TAstElementsList& list = parent.GetElementsList();
    CAstHierachyElement* owner = nullptr;
    bool docBlockBeforeOwner = false;
    for (auto cursor = list.end(); cursor != list.begin();)
    {
        CAstElement& element = **--cursor;
        const enmVariableStatement statement = VariableStatement(parent, element);
        if (DropsDocComment(element) || statement == enmVariableStatement::drops)
        {
            owner = nullptr;
            continue;
        }
        if (statement == enmVariableStatement::passes)
            continue;
        auto* hierarchy = dynamic_cast<CAstHierachyElement*>(&element);
        if (!hierarchy)
            continue;
        if (dynamic_cast<CAstAnnotationAbleExtension*>(hierarchy))
        {
            owner = hierarchy;
            docBlockBeforeOwner = false;
        }
        else if (dynamic_cast<CAstAnnotations*>(hierarchy))
        {
            const bool attributes = IsAttributeGroup(*hierarchy);
            if (owner && (attributes || !docBlockBeforeOwner))
                m_owners[hierarchy] = owner;
            if (!attributes)
                docBlockBeforeOwner = true;
        }
    }
}

TenmUpdaterResult CAstUpdaterOptimize::OptimizeAstAnnotationsMove(CAstHierachyElement& parent, CAstElement& block,
                                                                  TAstElementsList::iterator position)
{
    auto& annotations = block.GetAs<CAstAnnotations>();
    CAstHierachyElement* owner = FindAnnotationsOwner(parent, position);
    if (!owner)
    {
        annotations.SetAnnotationsType(2);
        return RESULT_CONTINUE;
    }
    TAstElementsList& list = parent.GetElementsList();
    CAstAnnotationsOriginalLocation marker;
    TAstElementsList::iterator markerPosition = list.InsertDuplicate(position, marker);
    annotations.SetAnnotationsType(1);
    // After the blocks the owner already took, so that they keep the order they were read in.
    TAstElementsList& ownerList = owner->GetElementsList();
    auto placed = m_places.find(owner);
    if (placed == m_places.end())
    {
        TOwnerPlace first{ownerList.begin(), 0};
        while (first.place != ownerList.end() && IsOwnBlock(**first.place))
            ++first.place, ++first.index;
        placed = m_places.emplace(owner, first).first;
    }
    // The place stays the element after the owner's blocks: the owner's own children are walked
    // only after its blocks, which stand before it.
    const long index = placed->second.index++;
    ownerList.Splice(placed->second.place, list, position);
    dynamic_cast<CAstAnnotationAbleExtension&>(*owner).AttachAnnotations(annotations);
    (*markerPosition)->GetAs<CAstAnnotationsOriginalLocation>().SetAnnotationsIndex(index);
    annotations.SetAnnotationsIndex(index);
    return RESULT_CONTINUE_AND_RESTART;
}

bool CAstUpdaterUnoptimize::UnoptimizeAbstractSyntaxTree(CAbstractSyntaxTree& tree)
{
    CAstUpdaterUnoptimize updater;
    return updater.ProceedHierarchyElementChilds(tree.GetRootHierarchyElement());
}

TenmUpdaterResult CAstUpdaterUnoptimize::ProceedAstElement(CAstHierachyElement& parent, CAstElement& element,
                                                           TAstElementsList::iterator position)
{
    if (element.GetElementType() == "annotations-standalone")
        ConvertStandaloneAstAnnotationsToRaw(parent, element, position);
    if (dynamic_cast<CAstAnnotationAbleExtension*>(&element))
        UnOptimizeAstAnnotations(parent, element, position);
    return RESULT_CONTINUE;
}

TenmUpdaterResult CAstUpdaterUnoptimize::ProceedAstElementAfter(CAstHierachyElement&, CAstElement&,
                                                                TAstElementsList::iterator)
{
    return RESULT_CONTINUE;
}

TenmUpdaterResult CAstUpdaterUnoptimize::ConvertStandaloneAstAnnotationsToRaw(CAstHierachyElement&, CAstElement& block,
                                                                              TAstElementsList::iterator)
{
    block.GetAs<CAstAnnotations>().SetAnnotationsType(0);
    m_standalone.insert(&block);
    return RESULT_CONTINUE;
}

TenmUpdaterResult CAstUpdaterUnoptimize::UnOptimizeAstAnnotations(CAstHierachyElement& parent, CAstElement& owner,
                                                                  TAstElementsList::iterator position)
{
    auto& extension = dynamic_cast<CAstAnnotationAbleExtension&>(owner);
    if (!extension.HasAnnotations())
        return RESULT_CONTINUE;
    // The owner's blocks (a doc block and an attribute group), the last first: each goes back to the
    // nearest marker before the one placed last.
    TAstElementsList& ownerList = extension.GetElementsList();
    std::vector<TAstElementsList::iterator> blocks;
    for (auto child = ownerList.begin(); child != ownerList.end(); ++child)
        if (IsOwnBlock(**child))
            blocks.push_back(child);
    TAstElementsList::iterator anchor = position;
    for (auto block = blocks.rbegin(); block != blocks.rend(); ++block)
    {
        MoveBlockBack(parent, anchor, ownerList, *block);
        anchor = *block; // spliced: now among the parent's children
    }
    extension.DetachAnnotations();
    return RESULT_CONTINUE;
}

void CAstUpdaterUnoptimize::MoveBlockBack(CAstHierachyElement& parent, TAstElementsList::iterator anchor,
                                          TAstElementsList& ownerList, TAstElementsList::iterator source) const
{
    TAstElementsList& list = parent.GetElementsList();
    (*source)->GetAs<CAstAnnotations>().SetAnnotationsType(0);
    if (anchor == list.begin())
    {
        list.Splice(anchor, ownerList, source);
        return;
    }
    // The block's own marker: optimize passes over everything but other owners and their blocks,
    // so the marker is the nearest one before the anchor with none of those in between.
    // Back at its marker the block stands where it was read, also when comments or statements
    // (a namespace, a use) or a block no declaration took stood between it and its owner.
    for (TAstElementsList::iterator back = std::prev(anchor);; --back)
    {
        CAstElement& sibling = **back;
        if (sibling.GetElementType() == "annotations-orignal-location")
        {
            list.Splice(back, ownerList, source);
            list.Erase(back);
            return;
        }
        if ((dynamic_cast<CAstAnnotations*>(&sibling) && !m_standalone.count(&sibling)) ||
            (dynamic_cast<CAstAnnotationAbleExtension*>(&sibling) && dynamic_cast<CAstHierachyElement*>(&sibling) &&
             VariableStatement(parent, sibling) == enmVariableStatement::owner))
            break;
        if (back == list.begin())
            break;
    }
    // No marker: right after the nearest sibling that is not a formatting element.
    TAstElementsList::iterator previous = std::prev(anchor);
    while (true)
    {
        if (!(*previous)->IsFormattingElement())
        {
            list.Splice(std::next(previous), ownerList, source);
            return;
        }
        if (previous == list.begin())
        {
            list.Splice(previous, ownerList, source);
            return;
        }
        --previous;
    }
}

} // namespace ProgramParser2
