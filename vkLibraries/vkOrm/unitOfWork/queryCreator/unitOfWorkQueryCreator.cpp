#include "vkLibraries/vkOrm/unitOfWork/queryCreator/unitOfWorkQueryCreator.h"

#include "vkCore/vkDataStructures/templateContainers/containerKit/appendingInsertable.h"
#include "vkLibraries/vkOrm/interfaces/iOrmObject.h"
#include "vkLibraries/vkOrm/modelMap/modelObjects/entityMap.h"
#include "vkLibraries/vkOrm/ormObject/object/objectHolder.h"
#include "vkLibraries/vkOrm/queryCreator/queryCreatorDataManipulation.h"
#include "vkLibraries/vkOrm/vql/queryGenerator/vqlQueryGenerator.h"
#include "vkCore/vkExceptions/exception.h"

#include <algorithm>
#include <strings.h>

namespace Velkor
{
namespace Orm
{
namespace UnitOfWork
{
namespace
{
bool IsNotModified(const XString& value)
{
    return value == c_notModifiedMarker;
}

// The generator's marks: a value's place, followed by "[E]" where it is a quoted text.
const char kMark[] = "[[?]]";
const char kTextSuffix[] = "[E]";

// The SQL with "?" in place of each mark; `plain` tells of each whether it takes a number.
XString MarksToPlaceholders(const XString& sql, std::vector<bool>& plain)
{
    const std::string source(sql.GetString());
    std::string result;
    result.reserve(source.size());
    size_t position = 0;
    for (;;)
    {
        const size_t mark = source.find(kMark, position);
        if (mark == std::string::npos)
            break;
        result.append(source, position, mark - position);
        result += '?';
        position = mark + sizeof(kMark) - 1;
        const bool text = source.compare(position, sizeof(kTextSuffix) - 1, kTextSuffix) == 0;
        if (text)
            position += sizeof(kTextSuffix) - 1;
        plain.push_back(!text);
    }
    result.append(source, position, std::string::npos);
    return XString(result.c_str());
}

// Checks the values against the places, as the marks' replacement by values does: as many as
// there are places, a number (or TRUE or FALSE, bound as 1 or 0) where the place is plain.
void CheckBoundValues(const std::vector<bool>& plain, std::vector<Database::stBindValue>& values)
{
    if (plain.size() < values.size())
        VK_THROW_EXCEPTION_MSG("Incorrect number of ? marks and list of variables (too many variables)!");
    if (plain.size() > values.size())
        VK_THROW_EXCEPTION_MSG("Incorrect number of ? marks and list of variables (too many ? marks)!");
    for (size_t i = 0; i < values.size(); ++i)
    {
        if (values[i].integer)
            continue;
        XString& value = values[i].text;
        if (!plain[i] || value.IsNull())
            continue;
        if (!Vql::IsPlainMarkValue(value))
            VK_THROW_EXCEPTION_MSG("Value [%ts] can't stand in a plain ? mark: only numbers are written unquoted",
                                   value);
        if (strcasecmp(value.GetString(), "true") == 0)
            value = XString("1");
        else if (strcasecmp(value.GetString(), "false") == 0)
            value = XString("0");
    }
}
// A value of an object's command: the property it is read from (current value), or none where
// its column is not modified.
struct stColumnValue
{
    const IOrmObjectProperty* property = nullptr;
};

// The values of the object's flat form of modified values (its key, its properties, its links'
// keys), in the order the flat form gives them: a link that changed gives its key whole.
template <class TOut>
void WalkModifiedValues(const CObjectHolder& holder, TOut&& out)
{
    const auto add = [&out](const IOrmObjectProperty* property, bool modified) {
        stColumnValue value;
        if (modified)
            value.property = property;
        out(value);
    };
    for (const IOrmObjectProperty* property : holder.GetPrimaryKey().GetPropertyList())
        add(property, property->IsModified());
    for (const IOrmObjectProperty* property : holder.GetPropertyList())
        add(property, property->IsModified());
    for (const IOrmObjectAssociation* association : holder.GetAssociationList())
    {
        const bool linkModified = association->IsModified();
        for (const IOrmObjectProperty* property : association->GetPrimaryKeyConst(1)->GetPropertyList())
            add(property, linkModified || property->IsModified());
    }
}

// The property's value in the mode: a number where it has one, else its text.
Database::stBindValue ValueOf(const IOrmObjectProperty& property, TenmSerializationMode mode)
{
    Database::stBindValue value;
    value.integer = property.GetValueAsInteger(mode, value.number);
    if (!value.integer)
        value.text = property.GetValueAsString(mode);
    return value;
}
} // namespace

namespace Utils
{
CQueryCreatorInternal::CQueryCreatorInternal(const ModelMap::CEntityMap& entity) : m_entity(entity)
{
    entity.FillInsertOrderVectorForObjectSerialization(m_insertOrder, SerializeAll);
}

bool CQueryCreatorInternal::UpdateVqlQueryByObjectData(Vql::ColumnValuePairList& columns,
                                                       const std::vector<XString>& values)
{
    if (columns.GetCount() != values.size())
        VK_THROW_EXCEPTION_MSG(
            "Vql command columns and data columns mishmash. Different number of object columns and VQL "
            "command columns");
    for (size_t i = 0; i < values.size(); ++i)
        columns.GetByPosition(i).SetEnabled(!IsNotModified(values[i]));
    return true;
}

CInsertQueryCreatorInternal::CInsertQueryCreatorInternal(const ModelMap::CEntityMap& entity)
    : CQueryCreatorInternal(entity), command(Vql::CVqlDataManipulationCreator::CreateInsertCommand(entity))
{
}

bool CInsertQueryCreatorInternal::UpdateVqlQueryByObjectData(const std::vector<XString>& values)
{
    return CQueryCreatorInternal::UpdateVqlQueryByObjectData(command->GetColumnValuePairList(), values);
}

CUpdateQueryCreatorInternal::CUpdateQueryCreatorInternal(const ModelMap::CEntityMap& entity)
    : CQueryCreatorInternal(entity), command(Vql::CVqlDataManipulationCreator::CreateUpdateCommand(entity))
{
}

bool CUpdateQueryCreatorInternal::UpdateVqlQueryByObjectData(const std::vector<XString>& values)
{
    return CQueryCreatorInternal::UpdateVqlQueryByObjectData(command->GetColumnValuePairList(), values);
}

CDeleteQueryCreatorInternal::CDeleteQueryCreatorInternal(const ModelMap::CEntityMap& entity)
    : CQueryCreatorInternal(entity), command(Vql::CVqlDataManipulationCreator::CreateDeleteCommand(entity))
{
}
} // namespace Utils

CQueryCreatorBase::CQueryCreatorBase(const Vql::IVqlQueryGenerator& generator, const ModelMap::CEntityMap& entity)
    : m_entity(entity), m_generator(generator), m_batch("")
{
}

void CQueryCreatorBase::CheckPassedObjectValidity(IOrmObject* object) const
{
    if (!object)
        VK_THROW_EXCEPTION_MSG("SerializeObjectToQuery failed. Passed NULLL object instead [%ts] class",
                               XString(m_entity.GetStaticObjectType()));
    const StaticObjectType type = object->GetStaticObjectType();
    if (type != m_entity.GetStaticObjectType() && type != m_entity.GetBaseEntity().GetStaticObjectType())
        VK_THROW_EXCEPTION_MSG("SerializeObjectToQuery failed. Invalid passed object. Type isn't [%ts]",
                               XString(m_entity.GetStaticObjectType()));
}

std::vector<XString> CQueryCreatorBase::ValuesInColumnOrder(IOrmObject* object, const std::vector<int>& order) const
{
    const CObjectHolder& holder = object->GetDataHolder();
    std::vector<XString> values;
    values.reserve(std::max(order.size(), holder.GetSerializationSize(SerializeAll, 0)));
    Containers::AppendingInsertable target(values);
    Containers::AlgorithmInsertOrder<XString> ordered(target, order);
    holder.SaveObjectToVectorTempl(ordered, SerializationModified, SerializeAll, 0);
    return values;
}

std::vector<XString> CQueryCreatorBase::LoadedKey(IOrmObject* object)
{
    std::vector<XString> key;
    Containers::AppendingInsertable target(key);
    object->GetDataHolder().SaveObjectToVectorTempl(target, SerializationLoaded, SerializePrimaryKey, 0);
    return key;
}

XString CQueryCreatorBase::SqlForColumns(const Metadata::BaseObject& command, const std::vector<XString>& values)
{
    std::vector<bool> columns(values.size());
    for (size_t i = 0; i < values.size(); ++i)
        columns[i] = !IsNotModified(values[i]);
    auto found = m_sqlByColumns.find(columns);
    if (found != m_sqlByColumns.end())
        return found->second;
    const XString sql = m_generator.ConvertVql(command);
    m_sqlByColumns.emplace(std::move(columns), sql);
    return sql;
}

stBoundStatement CQueryCreatorBase::BoundForColumns(Utils::CQueryCreatorInternal& internal,
                                                    const Metadata::BaseObject& command, IOrmObject* object,
                                                    const std::vector<int>& order, bool withKey)
{
    const CObjectHolder& holder = object->GetDataHolder();
    std::vector<stColumnValue> slots;
    // A link's key is mostly one column.
    slots.reserve(std::max(order.size(), holder.GetPrimaryKey().GetPropertyList().GetSize() +
                                             holder.GetPropertyList().GetSize() +
                                             holder.GetAssociationList().GetSize()));
    if (order.empty())
        WalkModifiedValues(holder, [&slots](const stColumnValue& value) { slots.push_back(value); });
    else
    {
        Containers::AppendingInsertable target(slots);
        Containers::AlgorithmInsertOrder<stColumnValue> ordered(target, order);
        WalkModifiedValues(holder, [&ordered](const stColumnValue& value) { ordered.Insert(value); });
    }
    stBoundStatement bound;
    std::vector<bool> columns(slots.size());
    const size_t keySize = withKey ? holder.GetPrimaryKey().GetPropertyList().GetSize() : 0;
    bound.values.reserve(slots.size() + keySize);
    for (size_t i = 0; i < slots.size(); ++i)
    {
        if (!slots[i].property)
            continue;
        Database::stBindValue value = ValueOf(*slots[i].property, SerializationCurrent);
        // A text that reads as the mark of an unmodified value counts as one, as in the text form.
        if (!value.integer && IsNotModified(value.text))
            continue;
        columns[i] = true;
        bound.values.push_back(std::move(value));
    }
    if (withKey)
        for (const IOrmObjectProperty* property : holder.GetPrimaryKey().GetPropertyList())
            bound.values.push_back(ValueOf(*property, SerializationLoaded));
    if (!m_lastBound || m_lastBound->first != columns)
        m_lastBound = &BoundTextFor(internal, command, std::move(columns));
    const auto* found = m_lastBound;
    // A number stands as an integer only in a place the text writes unquoted.
    const std::vector<bool>& plain = found->second.plain;
    for (size_t i = 0; i < bound.values.size() && i < plain.size(); ++i)
        if (bound.values[i].integer && !plain[i])
        {
            bound.values[i].text = bound.values[i].AsText();
            bound.values[i].integer = false;
        }
    CheckBoundValues(plain, bound.values);
    bound.sql = found->second.sql;
    bound.columns = &found->first;
    return bound;
}

const CQueryCreatorBase::bound_text_entry& CQueryCreatorBase::BoundTextFor(Utils::CQueryCreatorInternal& internal,
                                                                           const Metadata::BaseObject& command,
                                                                           std::vector<bool>&& columns)
{
    auto found = m_boundSqlByColumns.find(columns);
    if (found != m_boundSqlByColumns.end())
        return *found;
    // Only a new set of columns is generated, so only then does the command take the values' columns.
    std::vector<XString> marks(columns.size(), XString(""));
    for (size_t i = 0; i < columns.size(); ++i)
        if (!columns[i])
            marks[i] = XString(c_notModifiedMarker);
    internal.UpdateVqlQueryByObjectData(marks);
    stBoundText text;
    text.sql = MarksToPlaceholders(m_generator.ConvertVql(command), text.plain);
    return *m_boundSqlByColumns.emplace(std::move(columns), std::move(text)).first;
}

CInsertQueryCreator::CInsertQueryCreator(const Vql::IVqlQueryGenerator& generator, const ModelMap::CEntityMap& entity)
    : CQueryCreatorBase(generator, entity), m_internal(entity)
{
}

XString CInsertQueryCreator::SerializeObjectToQuery(IOrmObject* object)
{
    CheckPassedObjectValidity(object);
    const std::vector<XString> values = ValuesInColumnOrder(object, m_internal.GetInsertOrder());
    m_internal.UpdateVqlQueryByObjectData(values);
    const XString sql = SqlForColumns(*m_internal.command, values);
    return m_generator.ReplaceVariableMarksByValues(sql, Containers::CVectorIterable<XString>(values), true, false);
}

stBoundStatement CInsertQueryCreator::BindObjectToStatement(IOrmObject* object)
{
    CheckPassedObjectValidity(object);
    return BoundForColumns(m_internal, *m_internal.command, object, m_internal.GetInsertOrder(), false);
}

void CInsertQueryCreator::SetColumnDefaults(const std::map<std::string, Database::stBindValue>& defaults)
{
    m_defaults.clear();
    for (const ModelMap::CFieldMap* field : m_entity.GetAllFields())
    {
        const auto found = defaults.find(field->GetName().GetString());
        m_defaults.push_back(found == defaults.end() ? std::nullopt : std::make_optional(found->second));
    }
}

bool CInsertQueryCreator::Joinable(const stBoundStatement& first, const stBoundStatement& other) const
{
    if (!first.columns || !other.columns || first.columns->size() != other.columns->size())
        return false;
    if (first.columns == other.columns)
        return true;
    if (m_defaults.size() != first.columns->size())
        return false;
    for (size_t i = 0; i < m_defaults.size(); ++i)
        if (!m_defaults[i] && (*first.columns)[i] != (*other.columns)[i])
            return false;
    return true;
}

std::vector<bool> CInsertQueryCreator::UnionOf(const stBoundStatement* rows, size_t count, size_t& places) const
{
    std::vector<bool> columns(*rows[0].columns);
    for (size_t r = 1; r < count; ++r)
        for (size_t i = 0; i < columns.size(); ++i)
            columns[i] = columns[i] || (*rows[r].columns)[i];
    places = static_cast<size_t>(std::count(columns.begin(), columns.end(), true));
    return columns;
}

stBoundStatement CInsertQueryCreator::Joined(const stBoundStatement* rows, size_t count)
{
    size_t places = 0;
    std::vector<bool> columns = UnionOf(rows, count, places);
    std::vector<size_t> positions;
    positions.reserve(places);
    for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i])
        {
            if (i >= m_defaults.size())
                VK_THROW_EXCEPTION_MSG("A row of entity [%ts] names a column the entity lacks", m_entity.GetName());
            positions.push_back(i);
        }
    stBoundStatement joined;
    joined.values.reserve(places * count);
    for (size_t r = 0; r < count; ++r)
    {
        const std::vector<bool>& own = *rows[r].columns;
        const std::vector<Database::stBindValue>& values = rows[r].values;
        // A row of the union's own columns gives its values as they are.
        if (values.size() == places)
        {
            joined.values.insert(joined.values.end(), values.begin(), values.end());
            continue;
        }
        size_t next = 0;
        for (const size_t i : positions)
        {
            if (own[i])
            {
                if (next >= values.size())
                    VK_THROW_EXCEPTION_MSG("A row of entity [%ts] has fewer values than columns", m_entity.GetName());
                joined.values.push_back(values[next++]);
            }
            else if (m_defaults[i])
                joined.values.push_back(*m_defaults[i]);
            else
                VK_THROW_EXCEPTION_MSG("A row of entity [%ts] leaves out a column with no known default",
                                       m_entity.GetName());
        }
        if (next != values.size())
            VK_THROW_EXCEPTION_MSG("A row of entity [%ts] has more values than columns", m_entity.GetName());
    }
    const bound_text_entry& text = BoundTextFor(m_internal, *m_internal.command, std::move(columns));
    joined.sql = text.second.sql;
    joined.columns = &text.first;
    return joined;
}

CUpdateQueryCreator::CUpdateQueryCreator(const Vql::IVqlQueryGenerator& generator, const ModelMap::CEntityMap& entity)
    : CQueryCreatorBase(generator, entity), m_internal(entity)
{
}

XString CUpdateQueryCreator::SerializeObjectToQuery(IOrmObject* object)
{
    if (object && !object->GetDataHolder().IsModified(SerializeAll))
        return XString("");
    CheckPassedObjectValidity(object);
    const std::vector<XString> values = ValuesInColumnOrder(object, m_internal.GetInsertOrder());
    m_internal.UpdateVqlQueryByObjectData(values);
    const XString sql = SqlForColumns(*m_internal.command, values);
    const XString set =
        m_generator.ReplaceVariableMarksByValues(sql, Containers::CVectorIterable<XString>(values), true, true);
    return m_generator.ReplaceVariableMarksByValues(set, Containers::CVectorIterable<XString>(LoadedKey(object)), false,
                                                    false);
}

stBoundStatement CUpdateQueryCreator::BindObjectToStatement(IOrmObject* object)
{
    if (object && !object->GetDataHolder().IsModified(SerializeAll))
        return stBoundStatement();
    CheckPassedObjectValidity(object);
    return BoundForColumns(m_internal, *m_internal.command, object, m_internal.GetInsertOrder(), true);
}

CDeleteQueryCreator::CDeleteQueryCreator(const Vql::IVqlQueryGenerator& generator, const ModelMap::CEntityMap& entity)
    : CQueryCreatorBase(generator, entity), m_internal(entity)
{
}

XString CDeleteQueryCreator::SerializeObjectToQuery(IOrmObject* object)
{
    CheckPassedObjectValidity(object);
    const XString sql = SqlForColumns(*m_internal.command, {});
    return m_generator.ReplaceVariableMarksByValues(sql, Containers::CVectorIterable<XString>(LoadedKey(object)), false,
                                                    false);
}

void CDeleteQueryCreator::SerializeObjectToQueryBatch(IOrmObject* object)
{
    const ModelMap::CEntityMap& table = m_entity.GetBaseEntity();
    if (table.GetPrimaryKeySize() != 1)
    {
        m_batch += SerializeObjectToQuery(object);
        return;
    }
    CheckPassedObjectValidity(object);
    const std::vector<XString> key = LoadedKey(object);
    const ModelMap::CFieldMap& field = table.GetPrimaryKey(0);
    for (const XString& value : key)
    {
        if (!field.IsTextValue() && !Vql::IsPlainMarkValue(value))
            VK_THROW_EXCEPTION_MSG("Key [%ts] of entity [%ts] to delete isn't a number", value, m_entity.GetName());
        m_keys.push_back(value);
    }
}

XString CDeleteQueryCreator::GetBatchQueryResult()
{
    const ModelMap::CEntityMap& table = m_entity.GetBaseEntity();
    if (table.GetPrimaryKeySize() != 1)
    {
        const XString batch = m_batch;
        m_batch = XString("");
        return batch;
    }
    if (m_keys.empty())
        return XString("");
    const ModelMap::CFieldMap& field = table.GetPrimaryKey(0);
    Vql::ExpressionList members;
    for (size_t i = 0; i < m_keys.size(); ++i)
        members.Add(Vql::Variable(String::CStringBase::GetNullString(), field.IsTextValue()));
    Vql::DeleteCommand command(table.GetName().GetString());
    command.GetWhereConditions().SetCondition(Vql::InSet(Vql::ObjectName(field.GetName(), XString("")), members));
    const XString sql = m_generator.ConvertVql(command);
    const std::vector<XString> keys = std::move(m_keys);
    m_keys.clear();
    return m_generator.ReplaceVariableMarksByValues(sql, Containers::CVectorIterable<XString>(keys), false, false);
}
} // namespace UnitOfWork
} // namespace Orm
} // namespace Velkor
