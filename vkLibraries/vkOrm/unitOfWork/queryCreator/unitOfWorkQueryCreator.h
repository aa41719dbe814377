#pragma once

// The statements of queued objects: an entity's INSERT, UPDATE or DELETE command filled with
// an object's values, and the DELETE of many objects of one entity at once.

#include "vkLibraries/vkDatabase/connection/bindValue.h"
#include "vkLibraries/vkOrm/interfaces/ormTypes.h"
#include "vkLibraries/vkOrm/vql/vqlDataManipulation.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Velkor
{
namespace Orm
{
class IOrmObject;
namespace ModelMap
{
class CEntityMap;
}
namespace Vql
{
class IVqlQueryGenerator;
}
namespace UnitOfWork
{
// A statement whose values are bound instead of written into its text: "?" stands in place of
// each value, so one text serves every object of a table with the same modified columns. A
// number in a place the text writes unquoted is bound as an integer.
struct stBoundStatement
{
    XString sql;
    std::vector<Database::stBindValue> values;
    // Which of the creator's columns the text names (null where not known); the creator keeps it.
    const std::vector<bool>* columns = nullptr;
};

namespace Utils
{
class CQueryCreatorInternal
{
public:
    explicit CQueryCreatorInternal(const ModelMap::CEntityMap& entity);
    virtual ~CQueryCreatorInternal() {}
    // Switches each pair on when its value is not "(NOT-MODIFIED)"; the counts must agree.
    static bool UpdateVqlQueryByObjectData(Vql::ColumnValuePairList& columns, const std::vector<XString>& values);
    virtual bool UpdateVqlQueryByObjectData(const std::vector<XString>& values) = 0;
    const std::vector<int>& GetInsertOrder() const { return m_insertOrder; }

protected:
    const ModelMap::CEntityMap& m_entity;
    std::vector<int> m_insertOrder;
};

class CInsertQueryCreatorInternal : public CQueryCreatorInternal
{
public:
    explicit CInsertQueryCreatorInternal(const ModelMap::CEntityMap& entity);
    bool UpdateVqlQueryByObjectData(const std::vector<XString>& values) override;
    std::unique_ptr<Vql::InsertCommand> command;
};

class CUpdateQueryCreatorInternal : public CQueryCreatorInternal
{
public:
    explicit CUpdateQueryCreatorInternal(const ModelMap::CEntityMap& entity);
    bool UpdateVqlQueryByObjectData(const std::vector<XString>& values) override;
    std::unique_ptr<Vql::UpdateCommand> command;
};

class CDeleteQueryCreatorInternal : public CQueryCreatorInternal
{
public:
    explicit CDeleteQueryCreatorInternal(const ModelMap::CEntityMap& entity);
    bool UpdateVqlQueryByObjectData(const std::vector<XString>&) override { return false; }
    std::unique_ptr<Vql::DeleteCommand> command;
};
} // namespace Utils

class CQueryCreatorBase
{
public:
    CQueryCreatorBase(const Vql::IVqlQueryGenerator& generator, const ModelMap::CEntityMap& entity);
    CQueryCreatorBase(const CQueryCreatorBase&) = delete;
    CQueryCreatorBase& operator=(const CQueryCreatorBase&) = delete;
    virtual ~CQueryCreatorBase() {}
    virtual XString SerializeObjectToQuery(IOrmObject* object) = 0;
    virtual void SerializeObjectToQueryBatch(IOrmObject* object) = 0;
    virtual XString GetBatchQueryResult() { return m_batch; }
    void CheckPassedObjectValidity(IOrmObject* object) const;

protected:
    // The object's values of all parts in the command's column order.
    std::vector<XString> ValuesInColumnOrder(IOrmObject* object, const std::vector<int>& order) const;
    // The primary key as loaded, in key-column order.
    static std::vector<XString> LoadedKey(IOrmObject* object);
    // The SQL of the command for the modified columns of the values. A creator's command only
    // differs by which columns are on, so each set of columns is generated once.
    XString SqlForColumns(const Metadata::BaseObject& command, const std::vector<XString>& values);
    // The SQL of the command for the modified columns of the values, with "?" in place of its
    // marks, and the values for them (TRUE and FALSE in a plain mark as 1 and 0). The command
    // takes the values' columns through the internal part when their set is new.
    stBoundStatement BoundForColumns(Utils::CQueryCreatorInternal& internal, const Metadata::BaseObject& command,
                                     IOrmObject* object, const std::vector<int>& order, bool withKey);

    const ModelMap::CEntityMap& m_entity;
    const Vql::IVqlQueryGenerator& m_generator;
    XString m_batch;

    // The text with "?" places per set of columns, and which places take a number.
    struct stBoundText
    {
        XString sql;
        std::vector<bool> plain;
    };
    typedef std::pair<const std::vector<bool>, stBoundText> bound_text_entry;
    const bound_text_entry& BoundTextFor(Utils::CQueryCreatorInternal& internal, const Metadata::BaseObject& command,
                                         std::vector<bool>&& columns);

private:
    std::map<std::vector<bool>, XString> m_sqlByColumns;
    std::map<std::vector<bool>, stBoundText> m_boundSqlByColumns;
    // The entry used last: the objects of one creator mostly write the same columns.
    const bound_text_entry* m_lastBound = nullptr;
};

class CInsertQueryCreator : public CQueryCreatorBase
{
public:
    CInsertQueryCreator(const Vql::IVqlQueryGenerator& generator, const ModelMap::CEntityMap& entity);
    // Names exactly the modified columns.
    XString SerializeObjectToQuery(IOrmObject* object) override;
    void SerializeObjectToQueryBatch(IOrmObject* object) override { m_batch += SerializeObjectToQuery(object); }
    // The same statement with its values bound.
    stBoundStatement BindObjectToStatement(IOrmObject* object);

    // The values the store gives the table's columns that a row leaves out, by column name (the
    // columns whose default is known): rows that differ only in such columns can share a text.
    void SetColumnDefaults(const std::map<std::string, Database::stBindValue>& defaults);
    // Whether the bound rows can go in one text naming the union of their columns: they name the
    // same columns among those without a known default.
    bool Joinable(const stBoundStatement& first, const stBoundStatement& other) const;
    // The union of the rows' columns; `places` its count.
    std::vector<bool> UnionOf(const stBoundStatement* rows, size_t count, size_t& places) const;
    // The one-row text over the union of the rows' columns and the rows' values in it, one row
    // after another: a column a row leaves out takes the value the store would give it.
    stBoundStatement Joined(const stBoundStatement* rows, size_t count);

private:
    Utils::CInsertQueryCreatorInternal m_internal;
    // Per column of the command: the value the store gives a row leaving it out, where known.
    std::vector<std::optional<Database::stBindValue>> m_defaults;
};

class CUpdateQueryCreator : public CQueryCreatorBase
{
public:
    CUpdateQueryCreator(const Vql::IVqlQueryGenerator& generator, const ModelMap::CEntityMap& entity);
    // Sets exactly the modified columns and finds the row by its key as loaded; empty when
    // nothing is modified.
    XString SerializeObjectToQuery(IOrmObject* object) override;
    void SerializeObjectToQueryBatch(IOrmObject* object) override { m_batch += SerializeObjectToQuery(object); }
    // The same statement with its values bound; no text when nothing is modified.
    stBoundStatement BindObjectToStatement(IOrmObject* object);

private:
    Utils::CUpdateQueryCreatorInternal m_internal;
};

// A one-column key collects the keys as loaded for one DELETE … IN (…), each a checked number
// or a quoted text; a composite key collects one DELETE per object.
class CDeleteQueryCreator : public CQueryCreatorBase
{
public:
    CDeleteQueryCreator(const Vql::IVqlQueryGenerator& generator, const ModelMap::CEntityMap& entity);
    XString SerializeObjectToQuery(IOrmObject* object) override;
    void SerializeObjectToQueryBatch(IOrmObject* object) override;
    // The batch statement; the collected keys are then forgotten.
    XString GetBatchQueryResult() override;

private:
    Utils::CDeleteQueryCreatorInternal m_internal;
    std::vector<XString> m_keys;
};
} // namespace UnitOfWork
} // namespace Orm
} // namespace Velkor
