/*
 * Serves comments, universal objects, entities and collections with one class template whose
 * member functions forward to the static functions, constants and type names of a kind type. Query
 * selects the columns under short aliases, and the later steps look the values up in the rows by
 * those aliases, so renaming one in a query means renaming it where it is read. A kind is built in
 * layers: the common type names, then a text box or named box layer, then its own steps. The
 * choice is made at compile time, so a kind that lacks a needed member fails to build at the
 * instantiations that close the code.
 */
#include "Logic/diagramLogic/diagramSerializerBoxes.h"

#include "Diagram/ERD/Collection.h"
#include "Diagram/ERD/Comment.h"
#include "Diagram/ERD/Table.h"
#include "Diagram/ERD/TableSymbol.h"
#include "Diagram/ERD/UniversalObject.h"
#include "EditorOrm/OrmModel/projectModel/CCollection.h"
#include "EditorOrm/OrmModel/projectModel/CComment.h"
#include "EditorOrm/OrmModel/projectModel/CEntity.h"
#include "EditorOrm/OrmModel/projectModel/CUniversalObject.h"
#include "EditorOrm/OrmModel/projectModel/Collection.h"
#include "EditorOrm/OrmModel/projectModel/CollectionEntity.h"
#include "EditorOrm/OrmModel/projectModel/Comment.h"
#include "EditorOrm/OrmModel/projectModel/Entity.h"
#include "EditorOrm/OrmModel/projectModel/Field.h"
#include "EditorOrm/OrmModel/projectModel/UniversalObject.h"
#include "Logic/diagramLogic/diagramSerializerBox.h"
#include "Logic/diagramLogic/diagramSerializerCore.h"
#include "Logic/diagramLogic/diagramSerializerQuery.h"
#include "Logic/modelLogic/namespaceHelper.h"
#include "vkLibraries/vkOrm/queryBuilder/queryBuilderDataMining.h"

#include <typeinfo>

namespace Logic
{
namespace DiagramBox
{
using namespace DiagramQuery;
using PM = OrmModel::ProjectModel;
using Velkor::Orm::XArrayResult;
namespace ERD = Diagram::ERD;

// The columns every child box's row holds (its identity, stored geometry and dirty flag, its
// module's uid as moduleColumn and its region's as "uidParent2") and the project filter; the row
// is at "c", its module at "m" and its region at "r".
template <class T>
void ChildBoxQuery(CQueryBuilder& builder, const char* moduleColumn, long projectId, bool onlyDirty)
{
    SelectIdentity<T>(builder, "c");
    SelectBoxGeometry<T>(builder, "c");
    builder.SelectField<typename T::TmpDirtyFlag>("c", "dirtyFlag");
    // The alias is a parameter because text boxes carry their module's uid as "uidParent1" and
    // named boxes as "uidParent". FillAutoArranger passes the same constant of the kind to
    // LayoutInput, which keeps query and layout on one name.
    builder.SelectField<PM::Module::Uid>("m", moduleColumn);
    builder.SelectField<PM::Region::Uid>("r", "uidParent2");
    builder.FromEntity<T>("c");
    builder.JoinEntity<typename T::Associations::Module>("m", "c");
    builder.JoinEntity<typename T::Associations::Region>("r", "c");
    FilterProject<T>(builder, "c", projectId, onlyDirty);
}

// What a child box kind names besides its own steps: its table, the row handle, its box and the
// box class its geometry is stored from; a kind without child kinds lists none.
template <class TTable, class THandle, class TBox, class TStoredBox = TBox>
struct stChildBoxKind
{
    using Table = TTable;
    using Handle = THandle;
    using Box = TBox;
    using StoredBox = TStoredBox;

    // Entities and collections hide this empty default with a Children of their own. Nothing here
    // is virtual: Kind::Children picks the function by the kind's type, so a replacement must stay
    // callable with the same list argument.
    static void Children(std::list<const char*>&) {}
};

// What a text box kind names: its menu items, its messages and its default colours.
struct stTextBoxNames
{
    const char* edit;
    const char* remove;
    // Passed to Reparent together with the parent's type, through the constant of the same name in
    // the kind.
    const char* unknownParent;
    const char* createFailed;
    // The default colours are held as functions, not as values, so the constants below can be
    // built at compile time and the colour is asked for when FillMissing runs.
    QColor (*background)();
    QColor (*text)();
};

// A comment and a universal object: a text box with a background and a text colour; columns
// selects the kind's own columns of its texts, texts gives the box its texts.
template <class TTable, class THandle, class TBox, const stTextBoxNames& names, void (*columns)(CQueryBuilder&),
          void (*texts)(XArrayResult&, size_t, TBox&)>
struct stTextBoxKind : stChildBoxKind<TTable, THandle, TBox>
{
    static constexpr const char* moduleColumn = "uidParent1";
    static constexpr const char* notFound = "Integrity error, can't find object with uuid [%d]";
    // Can be a constant expression because names is a reference to a constexpr object; Reparent's
    // caller reads it as Kind::unknownParent, just as it does for the named boxes.
    static constexpr const char* unknownParent = names.unknownParent;

    static void Query(CQueryBuilder& builder, long projectId, bool onlyDirty)
    {
        // The shared columns come first, then the kind's own through the columns function, then
        // the two colours. The "colorBg" and "colorTxt" aliases are the ones FillMissing looks up.
        ChildBoxQuery<TTable>(builder, moduleColumn, projectId, onlyDirty);
        columns(builder);
        builder.SelectField<typename TTable::VisBgColor>("c", "colorBg");
        builder.SelectField<typename TTable::VisTxtColor>("c", "colorTxt");
    }
    static void FillMissing(XArrayResult& rows, CDiagramSerializerFixMissingValues& fixer)
    {
        // Each colour is passed with its row alias and the type name of its table column: the
        // alias finds the value in the rows, the type name tells the fixer which column a default
        // belongs to. The default is fetched once for the call, whatever the number of rows.
        DefaultColour(rows, fixer, "colorBg", typeid(typename TTable::VisBgColor).name(), names.background());
        DefaultColour(rows, fixer, "colorTxt", typeid(typename TTable::VisTxtColor).name(), names.text());
    }
    static void Fill(CDiagramSerializerObjectBase& serializer, ERD::CModel& model, XArrayResult& rows,
                     stLoaderSettings& settings, stDiagramLoaderGroupInitter& initter, bool& changed)
    {
        // The callback gets the box first and the row second, while texts takes the rows, the row
        // and then the box. It holds rows by reference, so it must not be kept beyond this call.
        // The function texts is a template argument and needs no capture.
        TextBoxFill<TBox>(serializer, model, rows, settings, initter, changed, names.createFailed,
                          [&rows](TBox& box, size_t row) { texts(rows, row, box); });
    }
    static void Menu(CDiagramSerializerObjectBase& serializer, Diagram::CObject* object, stLoaderSettings& settings)
    {
        // The two menu names are all that differs between text boxes here; entities and
        // collections list their items themselves instead.
        BoxMenu(serializer, object, settings, names.edit, names.remove);
    }
};

void CommentColumns(CQueryBuilder& builder)
{
    builder.SelectField<PM::Comment::Caption>("c", "caption");
    // The description travels under the alias "text", which CommentTexts reads back; the alias
    // does not follow the column's name.
    builder.SelectField<PM::Comment::Description>("c", "text");
}

void CommentTexts(XArrayResult& rows, size_t row, ERD::CComment& box)
{
    box.SetName(TextOrEmpty(rows, row, "caption").AsQString(true));
    box.SetText(TextOrEmpty(rows, row, "text").AsQString(true));
}

void UniversalObjectColumns(CQueryBuilder& builder)
{
    builder.SelectField<PM::UniversalObject::Class>("c", "class");
    builder.SelectField<PM::UniversalObject::Type>("c", "type");
    builder.SelectField<PM::UniversalObject::LocalName>("c", "name");
    builder.SelectField<PM::UniversalObject::LocalNamespace>("c", "namespace");
}

// Its name in its namespace, its class and its type.
void UniversalObjectTexts(XArrayResult& rows, size_t row, ERD::CUniversalObject& box)
{
    const XString name = TextOrEmpty(rows, row, "name");
    // Read directly instead of through TextOrEmpty, since the next line tests for null and empty
    // alike.
    const XString ns = rows->GetRowData(row, "namespace");
    // With the name "Order" and a null or empty namespace the box shows "Order"; with the
    // namespace "App" the title is what ConcatNamespaces makes of "App" and "Order", in that
    // order.
    const XString shown = ns.IsNullOrEmpty() ? name : CNamespaceHelper::ConcatNamespaces(ns, name);
    box.SetName(shown.AsQString(true));
    box.SetClass(TextOrEmpty(rows, row, "class").AsQString(true));
    box.SetType(TextOrEmpty(rows, row, "type").AsQString(true));
}

// Inline, so the kinds whose template arguments name them have linkage.
inline constexpr stTextBoxNames kComment{"CommentEdit",
                                         "CommentRemove",
                                         "Unknown parent object of a comment",
                                         "Error while creating comment with uid [%d]",
                                         &CDiagramColorGenerator::GetDefaultCommentBackgroundColor,
                                         &CDiagramColorGenerator::GetDefaultCommentTextColor};
// Passed to the kind by reference as a template argument, so it is this object itself, not its
// contents, that sets the resulting stTextBoxKind apart from the one for comments.
inline constexpr stTextBoxNames kUniversalObject{"UniversalObjectEdit",
                                                 "UniversalObjectRemove",
                                                 "Unknown parent object of a universal object",
                                                 "Error while creating universal object with uid [%d]",
                                                 &CDiagramColorGenerator::GetDefaultUniversalObjectBackgroundColor,
                                                 &CDiagramColorGenerator::GetDefaultUniversalObjectTextColor};

// A struct of its own and not an alias, because the header forward-declares it as a struct to name
// the serializer's type without seeing the table and box types.
struct stCommentKind
    : stTextBoxKind<PM::Comment, OrmModel::XComment, ERD::CComment, kComment, &CommentColumns, &CommentTexts>
{
};
struct stUniversalObjectKind : stTextBoxKind<PM::UniversalObject, OrmModel::XUniversalObject, ERD::CUniversalObject,
                                             kUniversalObject, &UniversalObjectColumns, &UniversalObjectTexts>
{
};

// An entity and a collection: a box titled with its name in its namespace, its geometry stored
// from the plain rectangle.
template <class TTable, class THandle, class TBox>
struct stNamedBoxKind : stChildBoxKind<TTable, THandle, TBox, Diagram::CObjectRectangle>
{
    // Differs from the text boxes' "uidParent1"; a step that reads the module's uid has to take
    // the name from the kind.
    static constexpr const char* moduleColumn = "uidParent";
    static constexpr const char* notFound = "Integrity error, object with UUID [%d] not found in diagram.";

    // Not named Query, because each kind on this layer writes its own Query that calls this first
    // and then adds what it alone needs: the header colour for entities, the grouping for
    // collections.
    static void QueryNames(CQueryBuilder& builder, long projectId, bool onlyDirty)
    {
        ChildBoxQuery<TTable>(builder, moduleColumn, projectId, onlyDirty);
        builder.SelectField<typename TTable::LocalName>("c", "name");
        builder.SelectField<typename TTable::LocalNamespace>("c", "namespace");
        builder.SelectField<typename TTable::VisBgColor>("c", "colorBg");
    }
};

// Being no template itself, it can use Table and Box from its base unqualified, which the template
// layers above cannot do.
struct stEntityKind : stNamedBoxKind<PM::Entity, OrmModel::XEntity, ERD::CTable>
{
    static constexpr const char* unknownParent = "Unknown parent object in DiagramEntitySerializer";

    static void Query(CQueryBuilder& builder, long projectId, bool onlyDirty)
    {
        QueryNames(builder, projectId, onlyDirty);
        builder.SelectField<Table::VisHdrColor>("c", "colorHdr");
    }
    static void FillMissing(XArrayResult& rows, CDiagramSerializerFixMissingValues& fixer)
    {
        // Handles both colours of a row in one pass, each on its own. A row with id 7, a valid
        // "colorBg" and an invalid "colorHdr" gives one AddMissingValue for id 7 and one change to
        // "colorHdr"; its background stays as it was. An empty result does nothing.
        for (size_t i = 0; i < Count(rows); ++i)
        {
            const long id = Long(rows, i, "id");
            if (!Color(rows, i, "colorBg").isValid())
            {
                const XString text = XString::FromQColor(CDiagramColorGenerator::GetDefaultEntityBackgroundColor());
                // The fixer is told the row's id, while the change to the result below uses the
                // position i; the two numbers are not interchangeable. Both get the same text, so
                // the value recorded and the value drawn agree.
                fixer.AddMissingValue(typeid(Table::VisBgColor).name(), id, text);
                rows->ChangeRowData(i, "colorBg", text.GetString());
            }
            if (!Color(rows, i, "colorHdr").isValid())
            {
                const XString text = XString::FromQColor(CDiagramColorGenerator::GetDefaultEntityHeaderColor());
                fixer.AddMissingValue(typeid(Table::VisHdrColor).name(), id, text);
                rows->ChangeRowData(i, "colorHdr", text.GetString());
            }
        }
    }
    static void Fill(CDiagramSerializerObjectBase& serializer, ERD::CModel& model, XArrayResult& rows,
                     stLoaderSettings& settings, stDiagramLoaderGroupInitter& initter, bool& changed)
    {
        // The callback sets what is particular to an entity's box: its symbols, its name and its
        // two colours. Its captures are references, so it is valid only during this call.
        NamedBoxFill<Box>(serializer, model, rows, settings, initter, changed,
                          "Error while getting/creating model object [Entity] with uid [%d]",
                          [&](Box& box, size_t i, const XString& title) {
                              // Looks for the first symbol whose dynamic type is exactly
                              // CTableSymbolAssociative; an object of a class derived from it
                              // would not match. At most one symbol is removed per call, and a box
                              // without one is left alone.
                              for (auto it = box.m_listSymbols.begin(); it != box.m_listSymbols.end(); ++it)
                                  if (typeid(**it) == typeid(ERD::CTableSymbolAssociative))
                                  {
                                      // The list holds plain pointers, so erasing the entry would
                                      // not free the symbol; it is deleted first, while the
                                      // iterator still leads to it.
                                      delete *it;
                                      box.m_listSymbols.erase(it);
                                      // Erasing invalidates the iterator, so the loop has to end
                                      // here instead of advancing it.
                                      break;
                                  }
                              box.m_name = title.AsQString(true);
                              const QColor background = Color(rows, i, "colorBg");
                              const QColor header = Color(rows, i, "colorHdr");
                              // An invalid colour is not converted; the box then keeps the colour
                              // it already has. The header colour is treated the same way,
                              // independently of this one.
                              if (background.isValid())
                                  box.m_colorBackground = Rgb(background);
                              if (header.isValid())
                                  box.m_colorHeader = Rgb(header);
                          });
    }
    static void Children(std::list<const char*>& children)
    {
        // The names come from type_info objects that live until the program ends, so the list may
        // hold the bare pointers.
        children.push_back(typeid(CustomSerializers::VirtualDerivedField).name());
        children.push_back(typeid(PM::Field).name());
    }
    static void Menu(CDiagramSerializerObjectBase& serializer, Diagram::CObject* object, stLoaderSettings& settings)
    {
        // The base function runs only if AddMenuItems returns true. It is called with its class
        // name spelled out: a plain virtual call would arrive at the template's
        // FillDiagramContextMenu, which calls this Menu again, and so on without end.
        if (AddMenuItems(object, settings, "Logic::CDiagramSerializerEntity::FillDiagramContextMenu context menu",
                         {{2, 0x25, "EntityEdit", "", 0, 0}},
                         {{2, 0x21, "EntityRemove", "", 0, 0},
                          {4, 0x23, "EntityCopyName", "EntityCopyNameMulti", 3, 1},
                          {4, 0x23, "EntityCopyFieldNames", "EntityCopyFieldNames", 4, 3}}))
            serializer.CDiagramSerializerObjectBase::FillDiagramContextMenu(object, settings);
    }
};

struct stCollectionKind : stNamedBoxKind<PM::Collection, OrmModel::XCollection, ERD::CCollection>
{
    static constexpr const char* unknownParent = "Unknown parent object of a collection";

    static void Query(CQueryBuilder& builder, long projectId, bool onlyDirty)
    {
        QueryNames(builder, projectId, onlyDirty);
        // Grouping by the collection's id gives one row per collection, so Fill meets each of them
        // once.
        builder.AddGroupBy<Table::Id>("c");
    }
    static void FillMissing(XArrayResult& rows, CDiagramSerializerFixMissingValues& fixer)
    {
        DefaultColour(rows, fixer, "colorBg", typeid(Table::VisBgColor).name(),
                      CDiagramColorGenerator::GetDefaultCollectionBackgroundColor());
    }
    static void Fill(CDiagramSerializerObjectBase& serializer, ERD::CModel& model, XArrayResult& rows,
                     stLoaderSettings& settings, stDiagramLoaderGroupInitter& initter, bool& changed)
    {
        // Unlike an entity's callback, this one touches no symbols and sets no header colour, as
        // the query selects none.
        NamedBoxFill<Box>(serializer, model, rows, settings, initter, changed,
                          "Error while getting/creating model object [Collection] with uid [%d]",
                          [&](Box& box, size_t i, const XString& title) {
                              // A collection without name is drawn without title, not with the null text.
                              box.m_name = title.IsNull() ? QString() : title.AsQString(true);
                              const QColor background = Color(rows, i, "colorBg");
                              if (background.isValid())
                                  box.m_colorBackground = Rgb(background);
                          });
    }
    static void Children(std::list<const char*>& children) { children.push_back(typeid(PM::CollectionEntity).name()); }
    static void Menu(CDiagramSerializerObjectBase& serializer, Diagram::CObject* object, stLoaderSettings& settings)
    {
        // Same guard and same class-qualified base call as for entities, for the same reason.
        if (AddMenuItems(object, settings, "Logic::CDiagramSerializerCollection::FillDiagramContextMenu context menu",
                         {{2, 0x21, "CollectionEntityAdd", "", 0, 0}, {2, 0x25, "CollectionEdit", "", 0, 0}},
                         {{2, 0x21, "CollectionRemove", "", 0, 0}}))
            serializer.CDiagramSerializerObjectBase::FillDiagramContextMenu(object, settings);
    }
};

} // namespace DiagramBox

template <class Kind>
void CDiagramSerializerChildBox<Kind>::ConstructQuery(Velkor::Orm::CQueryBuilder& builder, long projectId,
                                                      bool onlyDirty)
{
    Kind::Query(builder, projectId, onlyDirty);
}

// The settings parameter is unnamed because no kind's FillMissing takes it.
template <class Kind>
void CDiagramSerializerChildBox<Kind>::CheckAndComputeMissingData(Velkor::Orm::XArrayResult& rows, stLoaderSettings&,
                                                                  CDiagramSerializerFixMissingValues& fixer)
{
    Kind::FillMissing(rows, fixer);
}

template <class Kind>
void CDiagramSerializerChildBox<Kind>::FillDiagram(Diagram::ERD::CModel& model, Velkor::Orm::XArrayResult& rows,
                                                   stLoaderSettings& settings, stDiagramLoaderGroupInitter& initter,
                                                   bool& changed)
{
    // Passes the serializer itself along, since the kinds' functions are static and have no object
    // of their own.
    Kind::Fill(*this, model, rows, settings, initter, changed);
}

template <class Kind>
void CDiagramSerializerChildBox<Kind>::FillAutoArranger(Diagram::ERD::CModel& model, Velkor::Orm::XArrayResult& rows,
                                                        Area::CAreaManager& areas)
{
    DiagramBox::LayoutInput<typename Kind::Box>(model, rows, areas, Kind::moduleColumn, Kind::notFound);
}

template <class Kind>
void CDiagramSerializerChildBox<Kind>::FillListOfChildSerializers(std::list<const char*>& children)
{
    Kind::Children(children);
}

template <class Kind>
void CDiagramSerializerChildBox<Kind>::SaveDiagramObject(Diagram::CObject* object,
                                                         Velkor::Orm::XOrmObjectBase& modelObject)
{
    // StoredBox may be more general than Box: entities and collections store from
    // Diagram::CObjectRectangle, comments and universal objects from their own box class.
    DiagramBox::StoreGeometry<typename Kind::StoredBox, typename Kind::Handle>(object, modelObject);
}

template <class Kind>
bool CDiagramSerializerChildBox<Kind>::GetBoxGeometry(Diagram::CObject* object, stBoxGeometry& geometry)
{
    // Uses the same StoredBox as SaveDiagramObject, so the geometry reported and the geometry
    // stored are read through one class. The result is true for every kind.
    geometry = DiagramBox::BoxGeometry<typename Kind::StoredBox>(object);
    return true;
}

template <class Kind>
void CDiagramSerializerChildBox<Kind>::ChangeDiagramObjectParent(Velkor::Orm::XOrmObjectBase& object,
                                                                 Velkor::Orm::XOrmObjectBase& parent,
                                                                 Velkor::Orm::StaticObjectType parentType)
{
    DiagramBox::Reparent<typename Kind::Handle>(object, parent, parentType, Kind::unknownParent);
}

template <class Kind>
Velkor::Orm::StaticObjectType CDiagramSerializerChildBox<Kind>::GetEntityType()
{
    // Names the table's type, not the kind's.
    return typeid(typename Kind::Table).name();
}

template <class Kind>
void CDiagramSerializerChildBox<Kind>::FillDiagramContextMenu(Diagram::CObject* object, stLoaderSettings& settings)
{
    Kind::Menu(*this, object, settings);
}

// The kinds are complete only in this source, so the members are instantiated here and the
// header's extern declarations keep other sources from trying. These lines must follow the member
// definitions above. A further kind needs a line here as well as its forward declaration and
// extern line in the header.
template class CDiagramSerializerChildBox<DiagramBox::stCommentKind>;
template class CDiagramSerializerChildBox<DiagramBox::stUniversalObjectKind>;
template class CDiagramSerializerChildBox<DiagramBox::stEntityKind>;
template class CDiagramSerializerChildBox<DiagramBox::stCollectionKind>;

} // namespace Logic
