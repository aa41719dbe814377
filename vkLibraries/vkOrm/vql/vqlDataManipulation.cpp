/*
 * Keeps the column index of a pair list in step with the list when pairs are added or the list is
 * copied, and builds three sample statements. The index holds raw pointers to pairs owned by the
 * list, so a copy has to work out its own entries.
 */
#include "vkLibraries/vkOrm/vql/vqlDataManipulation.h"

namespace Velkor
{
namespace Orm
{
namespace Vql
{
// The index starts empty and is not copied, since its pointers would lead into the other list.
ColumnValuePairList::ColumnValuePairList(const ColumnValuePairList& other)
    : CommandChildObject(other), CListContainer(other)
{
    RebuildIndexFrom(other);
}

// The copy's index points at the copy's own pairs, at the source's positions.
ColumnValuePairList& ColumnValuePairList::operator=(const ColumnValuePairList& other)
{
    // More than a shortcut: RebuildIndexFrom clears m_index before reading other.m_index, so
    // self-assignment would leave the index empty.
    if (this == &other)
        return *this;
    CommandChildObject::operator=(other);
    CListContainer::operator=(other);
    RebuildIndexFrom(other);
    return *this;
}

void ColumnValuePairList::RebuildIndexFrom(const ColumnValuePairList& other)
{
    m_index.Clear();
    for (size_t i = 0; i < other.m_items.size(); ++i)
    {
        // A pair without a column atom is looked up under the null string.
        const XString column = other.m_items[i]->Slot<0>().IsEmpty()
                                   ? String::NullString()
                                   : other.m_items[i]->Slot<0>().Get().GetStringValue();
        // Comparing addresses picks the pair the source index refers to. With "name", "age",
        // "name" added in turn, position 0 is skipped and "name" leads to position 2 in the copy
        // too.
        if (other.m_index.HasKey(column) && &other.m_index.GetByKey(column) == other.m_items[i].get())
            m_index.Set(column, m_items[i].get());
    }
}

ColumnValuePair& ColumnValuePairList::Add(const char* column, const ExpressionObject& value)
{
    // The index needs the address of the stored pair, not of the temporary passed in. The
    // qualified call is required because this class's own Add hides the inherited one.
    ColumnValuePair& stored = CListContainer::Add(ColumnValuePair(column, value));
    m_index.Set(XString(column), &stored);
    return stored;
}

namespace dataManipulationExamples
{
InsertCommand& GetSimpleInsertCommand()
{
    // Built on the first call and kept until the program ends. Callers share this one object, so a
    // change made by one is seen by the next.
    static InsertCommand* command = [] {
        InsertCommand* c = new InsertCommand("contact");
        // The quotes are part of the text because a Constant is written verbatim.
        c->GetColumnValuePairList().Add("name", Constant("'text'"));
        c->GetColumnValuePairList().Add("age", Constant("30"));
        c->GetColumnValuePairList().Add("isWoman", Constant("false"));
        return c;
    }();
    return *command;
}

UpdateCommand& GetSimpleUpdateCommand()
{
    static UpdateCommand* command = [] {
        UpdateCommand* c = new UpdateCommand("contact");
        c->GetColumnValuePairList().Add("name", Constant("'text'"));
        c->GetColumnValuePairList().Add("age", Constant("30"));
        // Both sides are verbatim fragments, so the number 5 stands without quotes.
        c->GetWhereConditions().SetCondition(Equal(Constant("Constant.ID"), Constant("5")));
        return c;
    }();
    return *command;
}

DeleteCommand& GetSimpleDeleteCommand()
{
    static DeleteCommand* command = [] {
        DeleteCommand* c = new DeleteCommand("contact");
        c->GetWhereConditions().SetCondition(Equal(Constant("Constant.ID"), Constant("5")));
        return c;
    }();
    return *command;
}
} // namespace dataManipulationExamples
} // namespace Vql
} // namespace Orm
} // namespace Velkor
