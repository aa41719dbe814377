/*
 * Turns the fields of a project's entities into rows inside the entity boxes, once for an entity's
 * own fields and once for those it takes over from a direct base entity. Both queries deliver the
 * same named columns, so one fill method serves both and tells them apart by whether an
 * inheritance id is present. A full read of own fields takes a faster path that counts and sorts
 * in memory and falls back to the complete query when that is impossible. The boxes must be in the
 * model before the rows are filled. UIDs of inherited rows are kept in the model, so they outlast
 * a single load.
 */
#include "Logic/diagramLogic/diagramSerializerField.h"

#include "Diagram/Core/ContextMenu.h"
#include "Diagram/ERD/Model.h"
#include "Diagram/ERD/Table.h"
#include "Diagram/ERD/TableChild.h"
#include "EditorOrm/OrmModel/projectModel/Entity.h"
#include "EditorOrm/OrmModel/projectModel/Field.h"
#include "EditorOrm/OrmModel/projectModel/InheritanceChild.h"
#include "EditorOrm/OrmModel/projectModel/InheritanceParent.h"
#include "Logic/diagramLogic/diagramGroupInitter.h"
#include "Logic/diagramLogic/diagramSerializerFieldInherited.h"
#include "Logic/diagramLogic/diagramSerializerRows.h"
#include "vkCore/vkDebug/assertHook.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkString/nullInteger.h"
#include "vkLibraries/vkDatabase/connection/connection.h"
#include "vkLibraries/vkDatabase/dataResult/dataResult.h"
#include "vkLibraries/vkOrm/interfaces/iOrmEntityManager.h"
#include "vkLibraries/vkOrm/queryBuilder/query.h"
#include "vkLibraries/vkOrm/queryBuilder/queryBuilderDataMining.h"

#include <QString>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string>
#include <system_error>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace Logic
{
using namespace DiagramRows;
using PM = OrmModel::ProjectModel;

namespace
{
// The alias f is fixed inside this text, so a query that uses it must name its field table f.
const char* const kForeignKeyCount = "(select count(id) from AssociationField where fromField_id = f.id)";
// Below every -(field UID * 1000 + id) of a 32-bit field UID.
const int64_t kOwnDerivedUidsStart = -(int64_t(2147483648LL) * 1000 + 1000);

// The columns of a field row that own and inherited fields share; the owning entity is `owner`.
void SelectFieldColumns(Velkor::Orm::CQueryBuilder& builder, const char* owner)
{
    // FillDiagram looks these columns up by name, so the names must stay the same there and in
    // CountAndOrderOwnFields, which needs id and sortOrder.
    builder.SelectField<PM::Field::Id>("f", "id");
    builder.SelectField<PM::Field::Uid>("f", "uid");
    // The owner decides which box shows the row: the own query passes the field's entity, the
    // inherited query passes the child entity, not the base entity that declares the field.
    builder.SelectField<PM::Entity::Uid>(owner, "uidParent");
    builder.SelectField<PM::Field::Name>("f", "name");
    builder.SelectField<PM::Field::Type>("f", "type");
    builder.SelectField<PM::Field::ContainerType>("f", "container");
    builder.SelectField<PM::Field::Size>("f", "size");
    builder.SelectField<PM::Field::Scale>("f", "scale");
    builder.SelectField<PM::Field::AutoIncrement>("f", "autoInc");
    builder.SelectField<PM::Field::PrimaryKey>("f", "primaryKey");
    builder.SelectField<PM::Field::Unique>("f", "unique");
    builder.SelectField<PM::Field::Required>("f", "required");
    builder.SelectField<PM::Field::SortOrder>("f", "sortOrder");
}

// One QString for each text that many rows show alike (a type, a container, an icon name), which
// the rows of a load share instead of each holding a copy of its own.
class CSharedRowTexts
{
public:
    // The text as UTF-8 (the null text as the null QString).
    QString Get(const char* text)
    {
        // Null has to be caught before the lookup, because building the std::string key from a
        // null pointer is undefined.
        if (!text)
            return QString::fromUtf8(text);
        auto found = m_texts.find(text);
        // The first request for a text converts it. Later ones return the stored QString, whose
        // copies share one buffer through Qt's implicit sharing.
        if (found == m_texts.end())
            found = m_texts.emplace(text, QString::fromUtf8(text)).first;
        return found->second;
    }

private:
    // Keyed by content rather than by pointer, since equal texts arrive from different cells at
    // different addresses.
    std::unordered_map<std::string, QString> m_texts;
};
} // namespace

Velkor::Orm::StaticObjectType CDiagramSerializerFieldBase::GetEntityType()
{
    // Own and inherited rows both answer with the field type, as an inherited row also stands for
    // a stored field.
    return typeid(PM::Field).name();
}

int64_t CDiagramSerializerFieldBase::GetDerivedRowUid(Diagram::ERD::CModel& model, int64_t fieldUid,
                                                      int64_t inheritanceId)
{
    // Three decimal digits are reserved for the inheritance id, which keeps the pairs apart: field
    // 7 with inheritance 12 gives -7012, field 7 with 999 gives -7999 and field 8 with 0 gives
    // -8000. An id of 1000 would collide with the next field's range, hence the bound.
    if (inheritanceId >= 0 && inheritanceId < 1000)
        return -(fieldUid * 1000 + inheritanceId);
    // The map belongs to the model, so a pair seen in an earlier load gets the same UID again and
    // FillDiagram finds the existing row instead of creating a second one.
    auto& uids = model.m_derivedRowUids;
    auto found = uids.find(std::make_pair(fieldUid, inheritanceId));
    if (found != uids.end())
        return found->second;
    // The map's size serves as the counter: the first pair gets -2147483649000, the second
    // -2147483649001. This stays unique only as long as entries are never removed from the map,
    // and the size must be read before the new pair is inserted.
    const int64_t uid = kOwnDerivedUidsStart - static_cast<int64_t>(uids.size());
    uids.emplace(std::make_pair(fieldUid, inheritanceId), uid);
    return uid;
}

const char* CDiagramSerializerFieldBase::GetIconName(bool derived, bool primaryKey, bool foreignKey, bool unique,
                                                     bool required)
{
    // The order of the tests is the precedence of the icons. Being inherited hides every key
    // property, and a required field that is both primary and foreign key gets
    // "primaryKeyNotNull".
    if (derived)
        return required ? "fieldDerivedNotNull" : "fieldDerivedNullable";
    if (primaryKey)
        return required ? "primaryKeyNotNull" : "primaryKeyNullable";
    if (foreignKey)
        return required ? "fieldForeignNotNull" : "fieldForeignNullable";
    if (unique)
        return required ? "fieldUniqueNotNull" : "fieldUniqueNullable";
    return required ? "fieldNotNull" : "fieldNullable";
}

// Handles the rows of both queries. Each dirty row finds its box, finds or creates its child row
// there by UID and overwrites the row's properties, so filling again updates existing rows.
void CDiagramSerializerFieldBase::FillDiagram(Diagram::ERD::CModel& model, Velkor::Orm::XArrayResult& rows,
                                              stLoaderSettings& settings, stDiagramLoaderGroupInitter& initter,
                                              bool& changed)
{
    // Positions are resolved once here, so the loop does not search for column names in every row.
    const stColumn cId = Column(rows, "id"), cUid = Column(rows, "uid"), cUidParent = Column(rows, "uidParent"),
                   cName = Column(rows, "name"), cType = Column(rows, "type"), cContainer = Column(rows, "container"),
                   cSize = Column(rows, "size"), cScale = Column(rows, "scale"), cSortOrder = Column(rows, "sortOrder"),
                   cAutoInc = Column(rows, "autoInc"), cPrimaryKey = Column(rows, "primaryKey"),
                   cUnique = Column(rows, "unique"), cRequired = Column(rows, "required"),
                   cDirty = Column(rows, "dirtyFlag"), cForeignKey = Column(rows, "isForeignKey"),
                   cIcId = Column(rows, "icid"), cIcUid = Column(rows, "icUid");
    // The containers share the cache of the types, while icon names have their own. Both caches
    // end with this call, but the rows keep their shared strings.
    CSharedRowTexts types, icons;
    for (size_t i = 0; i < Count(rows); ++i)
    {
        const long id = Long(rows, i, cId);
        const long uid = RowUid(rows, i, cUid);
        // A full read also returns unchanged fields, and they are left as they are in the diagram.
        // For inherited rows the flag is the sum of the field's and the inheritance's flags, so a
        // change of either lets the row through.
        if (!Bool(rows, i, cDirty))
            continue;
        const long uidParent = Long(rows, i, cUidParent);
        const XString name = Text(rows, i, cName);
        const XString type(Text(rows, i, cType).AsStringNN(""));
        const XString container(Text(rows, i, cContainer).AsStringNN(""));
        const long size = Long(rows, i, cSize);
        const long scale = Long(rows, i, cScale);
        const long sortOrder = Long(rows, i, cSortOrder);
        const bool autoInc = Bool(rows, i, cAutoInc);
        const bool primaryKey = Bool(rows, i, cPrimaryKey);
        const bool unique = Bool(rows, i, cUnique);
        const bool required = Bool(rows, i, cRequired);
        const bool foreignKey = Bool(rows, i, cForeignKey);
        const long icId = Long(rows, i, cIcId);
        const long icUid = Long(rows, i, cIcUid);
        // Only the inherited query delivers an inheritance id; the own query selects NULL for it.
        // This one test therefore decides the UID, the icon and the dependency entries below.
        const bool derived = Stored(icId);
        // The cast gives null for a missing object as well as for one that is not an entity box.
        // Either ends the load with an exception, so the entity boxes have to be filled before
        // their fields.
        auto* box = dynamic_cast<Diagram::ERD::CTable*>(model.GetObjectByUID(uidParent));
        if (!box)
            VK_THROW_EXCEPTION_MSG("Invalid parent object UUID [%d]", uidParent);
        // A field inherited by several entities appears in several boxes under one field UID, so
        // its own UID cannot identify the derived rows.
        const int64_t rowUid = derived ? GetDerivedRowUid(model, uid, icId) : uid;
        bool isNew = false;
        auto* row = box->FindOrCreateChild<Diagram::ERD::CTableChildColumn>(rowUid, isNew);
        if (!row)
            VK_THROW_EXCEPTION_MSG("Can't create child diagram object with UUID [%d/%d]", uid,
                                   static_cast<long>(rowUid));
        if (derived)
        {
            // The derived row is registered under the field and under the inheritance, so that it
            // can be found from either UID although its own UID is a different number.
            model.GetDependentUIDs()[uid].push_back(rowUid);
            model.GetDependentUIDs()[icUid].push_back(rowUid);
        }
        const char* icon = GetIconName(derived, primaryKey, foreignKey, unique, required);
        initter.CheckOrAddObjtoInit(row);
        // For a derived row this is the id of the field in the base entity, so the internal id
        // does not tell the copies in different boxes apart; the row UID does.
        row->SetInternalID(id);
        row->SetCustomId(GetCustomIdForDiagram(id));
        row->m_name = name.AsQString(true);
        // -1 is the model's "no size" (and "no scale"), shown as none is.
        row->m_size = Stored(size) && size != -1 ? size : 0;
        row->m_scale = Stored(scale) && scale != -1 ? scale : 0;
        row->m_type = types.Get(type.GetString());
        row->m_container = types.Get(container.GetString());
        row->m_autoInc = autoInc;
        row->m_primaryKey = primaryKey;
        row->m_unique = unique;
        row->m_required = required;
        row->m_foreignKey = foreignKey;
        row->SetSortOrder(sortOrder);
        row->m_imageName = icons.Get(icon);
        row->m_derived = derived;
        // Comes after all properties are set, so the row updates itself from the complete new
        // state.
        row->Update();
        // A row that was already in the diagram got its menu offer when it was created.
        if (isNew)
            OfferContextMenu(row, settings);
    }
}

namespace
{
// The own fields' query; counted and ordered in the store, or neither (the count then reads 0).
void OwnFieldsQuery(Velkor::Orm::CQueryBuilder& builder, long projectId, bool onlyDirty, bool countAndOrder)
{
    // Both variants return the same columns, so their results are interchangeable for FillDiagram.
    SelectFieldColumns(builder, "e");
    builder.SelectField<PM::Field::TmpDirtyFlag>("f", "dirtyFlag");
    // The constant keeps the column in the result, which gives CountAndOrderOwnFields a cell to
    // replace. Fields without association fields simply keep the 0.
    builder.SelectExpression(countAndOrder ? kForeignKeyCount : "0", "isForeignKey");
    // These two stand in for the inheritance columns of the other query; their NULL marks the row
    // as an own field in FillDiagram.
    builder.SelectExpression("NULL", "icId");
    builder.SelectExpression("NULL", "icUid");
    builder.FromEntity<PM::Field>("f");
    // One row a field: its entity is its only join.
    builder.JoinEntity<PM::Field::Associations::Entity>("e", "f");
    Velkor::Orm::CQueryBuilderGroup& conditions = builder.GetConditions();
    conditions.AddFieldCondition<PM::Field::OwnerProjectId>("f", projectId, Velkor::Orm::enmOperatorEqual);
    if (onlyDirty)
        conditions.AddFieldCondition<PM::Field::TmpDirtyFlag>("f", 1, Velkor::Orm::enmOperatorEqual);
    if (countAndOrder)
        builder.AddOrderBy<PM::Field::SortOrder>("f", true, Velkor::Orm::DataTypes::enmDataTypeNone);
}

// The integer a cell holds as the store writes integers (the driver's decimal text: an optional
// minus, no leading zero, within 64 bits); false for any other text and for null.
bool StoredInteger(const char* text, int64_t& value)
{
    // A null or empty cell holds no integer. For the sort order this means that a field without
    // one sends the whole read to the store's own sorting.
    if (!text || !*text)
        return false;
    const char* end = text + std::strlen(text);
    const auto parsed = std::from_chars(text, end, value);
    // Parsing must succeed and use up the whole text: "12a" stops early, "+5" is not accepted by
    // from_chars, and a number beyond 64 bits reports an out-of-range error.
    if (parsed.ec != std::errc() || parsed.ptr != end)
        return false;
    const char* digits = text[0] == '-' ? text + 1 : text;
    // Refuses spellings the store would not write for an integer. "0" and "-5" pass, while "007"
    // and "-0" fail. Since value has already been written by then, callers may use it only after a
    // true result.
    return digits[0] != '0' || (digits[1] == 0 && digits == text);
}

// Puts the rows of the unordered own-fields query in the ordered query's order and gives each its
// count of association fields; false (rows untouched) where a sort order is not an integer.
bool CountAndOrderOwnFields(Velkor::Orm::IOrmEntityManager& entityManager, Velkor::Database::CDataResult& result)
{
    // Works in two sorts over one key list: by id to match the counts to the rows, then by sort
    // order for the final sequence. The rows themselves are moved once, at the end.
    const size_t count = result.GetRowsCount();
    Velkor::Database::Drivers::data_rows* rows = result.GetResultRows();
    const long cId = result.GetColumnPosition("id"), cSortOrder = result.GetColumnPosition("sortOrder"),
               cForeignKey = result.GetColumnPosition("isForeignKey");
    // With no rows there is nothing to do and the result counts as finished. Rows without
    // accessible cells or without one of the columns give false, which makes ReadRows run the
    // complete query.
    if (count == 0 || !rows || cId < 0 || cSortOrder < 0 || cForeignKey < 0)
        return count == 0;
    struct stKey
    {
        int64_t sortOrder;
        int64_t id;
        size_t row;
    };
    // All keys are parsed before any cell is changed, so that a false result leaves the rows
    // untouched.
    std::vector<stKey> keys(count);
    for (size_t i = 0; i < count; ++i)
    {
        stKey& key = keys[i];
        key.row = i;
        if (!StoredInteger(rows->GetCell(i, size_t(cSortOrder)), key.sortOrder) ||
            !StoredInteger(rows->GetCell(i, size_t(cId)), key.id))
            return false;
    }
    // The association fields whose from-field is a field's id (an integer equal to it), found among
    // the rows by id.
    std::sort(keys.begin(), keys.end(), [](const stKey& a, const stKey& b) { return a.id < b.id; });
    Velkor::Database::CConnection* connection = entityManager.GetDatabaseConnection();
    if (!connection)
        VK_THROW_EXCEPTION_MSG("The entity manager has no database connection");
    // One grouped pass replaces a subquery for each field. The typeof condition leaves out
    // references stored as something other than an integer, because the matching below compares
    // integers only.
    if (!connection->Query("SELECT fromField_id, count(id) FROM AssociationField WHERE typeof(fromField_id) = "
                           "'integer' GROUP BY fromField_id"))
        VK_THROW_EXCEPTION_MSG("Counting the association fields of the fields failed");
    const Velkor::Database::CDataResult& counted = connection->GetDataResult();
    const Velkor::Database::Drivers::data_rows* countRows = counted.GetResultRows();
    // Without result rows the loop does not run, and the counts stay at the 0 the query selected.
    for (size_t i = 0; countRows && i < counted.GetRowsCount(); ++i)
    {
        int64_t id = 0;
        if (!StoredInteger(countRows->GetCell(i, 0), id))
            continue;
        // The binary search relies on the sort by id above, so it has to finish before the keys
        // are sorted again.
        const auto found = std::lower_bound(keys.begin(), keys.end(), id,
                                            [](const stKey& key, int64_t value) { return key.id < value; });
        // lower_bound returns the next larger id when there is no exact match: with the ids 3 and
        // 8, a search for 5 lands on 8 and must be skipped. That happens for fields of other
        // projects, since the counting query covers the whole table. The row index is still the
        // original position, as nothing has been moved yet.
        if (found != keys.end() && found->id == id)
            rows->ReplaceCell(found->row, size_t(cForeignKey), countRows->GetCell(i, 1));
    }
    // The store sorts by sort order and keeps rows of one sort order in the order read, the ids' order.
    std::sort(keys.begin(), keys.end(), [](const stKey& a, const stKey& b) {
        return a.sortOrder != b.sortOrder ? a.sortOrder < b.sortOrder : a.id < b.id;
    });
    // Entry i names the old position of the row that belongs at position i. If row 0 has sort
    // order 20 and row 1 has 10, the list is {1, 0}.
    std::vector<size_t> order(count);
    for (size_t i = 0; i < count; ++i)
        order[i] = keys[i].row;
    rows->ReorderRows(order);
    return true;
}
} // namespace

void CDiagramSerializerField::ConstructQuery(Velkor::Orm::CQueryBuilder& builder, long projectId, bool onlyDirty)
{
    // The complete query, with the count and the order left to the store; ReadRows falls back to
    // it.
    OwnFieldsQuery(builder, projectId, onlyDirty, true);
}

Velkor::Orm::XArrayResult CDiagramSerializerField::ReadRows(Velkor::Orm::IOrmEntityManager& entityManager,
                                                            long projectId, bool onlyDirty)
{
    // A dirty-only read skips the fast path, whose counting query would go through the association
    // fields of all projects for the sake of a few rows.
    if (!onlyDirty)
    {
        Velkor::Orm::CQueryBuilder builder = entityManager.GetQueryBuilder();
        OwnFieldsQuery(builder, projectId, false, false);
        Velkor::Orm::XArrayResult rows = builder.CreateQuery().GetArrayResult(Velkor::kNullInteger);
        // A missing result is handed back as it is. When the rows cannot be ordered here, they are
        // dropped and the project is read a second time below.
        if (!rows.Get() || CountAndOrderOwnFields(entityManager, *rows))
            return rows;
    }
    return CDiagramSerializerFieldBase::ReadRows(entityManager, projectId, onlyDirty);
}

void CDiagramSerializerField::FillDiagramContextMenu(Diagram::CObject* object, stLoaderSettings& settings)
{
    // The common entries of the base class are added only if AddMenuItems returns true.
    if (AddMenuItems(object, settings, "Logic::CDiagramSerializerField::FillDiagramContextMenu context menu",
                     {{2, 0x25, "FieldEdit", "", 0, 0}},
                     {{2, 0x21, "FieldRemove", "", 0, 0}, {4, 0x23, "FieldCopyName", "FieldCopyNameMulti", 5, 3}}))
        CDiagramSerializerObjectBase::FillDiagramContextMenu(object, settings);
}

// Walks from the inheritance child over its parent record to the base entity and on to that
// entity's fields. It goes up one level only, so fields the base entity itself inherits do not
// appear.
void CDiagramSerializerFieldInherited::ConstructQuery(Velkor::Orm::CQueryBuilder& builder, long projectId,
                                                      bool onlyDirty)
{
    SelectFieldColumns(builder, "ec");
    // The sum is nonzero when the field or the inheritance is dirty, which lets FillDiagram test a
    // single column for both.
    builder.SelectExpression("f.tmpDirtyFlag + ic.tmpDirtyFlag", "dirtyFlag");
    builder.SelectExpression(kForeignKeyCount, "isForeignKey");
    builder.SelectField<PM::InheritanceChild::Id>("ic", "icId");
    builder.SelectField<PM::InheritanceChild::Uid>("ic", "icUid");
    builder.FromEntity<PM::InheritanceChild>("ic");
    builder.JoinEntity<PM::InheritanceChild::Associations::InheritanceParent>("ip", "ic");
    builder.JoinEntity<PM::InheritanceChild::Associations::ChildEntity>("ec", "ic");
    builder.JoinEntity<PM::InheritanceParent::Associations::BaseEntity>("ep", "ip");
    builder.JoinEntity<PM::Entity::Associations::Fields>("f", "ep");
    Velkor::Orm::CQueryBuilderGroup& conditions = builder.GetConditions();
    conditions.AddFieldCondition<PM::InheritanceChild::OwnerProjectId>("ic", projectId, Velkor::Orm::enmOperatorEqual);
    // Drops the result of an inheritance whose base entity has no fields, since such a row would
    // have no field to show.
    conditions.AddFieldCondition<PM::Field::Id>("f", XString(), Velkor::Orm::enmOperatorIsNotNull);
    // Grouping by both ids keeps one row for each pair of inheritance and field, so a field passed
    // on to two children still yields two rows.
    builder.AddGroupBy<PM::InheritanceChild::Id>("ic");
    builder.AddGroupBy<PM::Field::Id>("f");
    if (onlyDirty)
    {
        // The alternatives need a group of their own, so that the project condition keeps applying
        // to both of them.
        Velkor::Orm::CQueryBuilderGroup& dirty = conditions.AddSubGroup(Velkor::Orm::enmGroupOperatorOr);
        dirty.AddFieldCondition<PM::Field::TmpDirtyFlag>("f", 1, Velkor::Orm::enmOperatorEqual);
        dirty.AddFieldCondition<PM::InheritanceChild::TmpDirtyFlag>("ic", 1, Velkor::Orm::enmOperatorEqual);
    }
    builder.AddOrderBy<PM::Field::SortOrder>("f", true, Velkor::Orm::DataTypes::enmDataTypeNone);
}

void CDiagramSerializerFieldInherited::FillDiagramContextMenu(Diagram::CObject* object, stLoaderSettings& settings)
{
    // The first list is empty and only the copy entry is offered: editing and removing belong to
    // the field's own row in the base entity.
    if (AddMenuItems(object, settings, "Logic::CDiagramSerializerFieldInherited::FillDiagramContextMenu context menu",
                     {}, {{4, 0x23, "FieldCopyName", "FieldCopyNameMulti", 5, 3}}))
        CDiagramSerializerObjectBase::FillDiagramContextMenu(object, settings);
}

} // namespace Logic
