#pragma once

// In-place transformations of a syntax tree: the walk over every hierarchy element's children
// that hands each child to an updater, which may change, remove or insert siblings meanwhile;
// and the code cleaner, which strips white space or every generatable text.

#include "vkLibraries/vkProgramParser2/ast/astBase/astElementBase.h"

#include <boost/shared_ptr.hpp>

#include <set>

namespace ProgramParser2
{
class CAbstractSyntaxTree;

enum TenmUpdaterResult
{
    RESULT_CONTINUE = 1,
    RESULT_RESTART = 2,
    RESULT_CONTINUE_AND_RESTART = 3
};

class CAstUpdaterBase
{
public:
    virtual TenmUpdaterResult ProceedAstElement(CAstHierachyElement& parent, CAstElement& element,
                                                TAstElementsList::iterator position) = 0;
    virtual TenmUpdaterResult ProceedAstElementAfter(CAstHierachyElement& parent, CAstElement& element,
                                                     TAstElementsList::iterator position);

    bool ProceedHierarchyElementChilds(CAstHierachyElement& parent);

protected:
    CAstUpdaterBase() = default;
    ~CAstUpdaterBase() = default;

private:
    // Handled elements by identity; holding them keeps a removed element's address from being
    // taken by an element created later in the same walk.
    std::set<boost::shared_ptr<CAstElement>> m_handled;
};

class CAstUpdaterCodeCleaner : public CAstUpdaterBase
{
public:
    enum TenmCleanType
    {
        CLEAN_WHITESPACES = 0,
        CLEAN_GENERATABLE_CONTENT = 1
    };

    explicit CAstUpdaterCodeCleaner(TenmCleanType type) : m_cleanType(type) {}

    TenmUpdaterResult ProceedAstElement(CAstHierachyElement& parent, CAstElement& element,
                                        TAstElementsList::iterator position) override;

    static bool RemoveAllWhitespaces(CAbstractSyntaxTree& tree);
    static bool RemoveAllGeneratableContent(CAbstractSyntaxTree& tree);

private:
    TenmCleanType m_cleanType;
};

} // namespace ProgramParser2
