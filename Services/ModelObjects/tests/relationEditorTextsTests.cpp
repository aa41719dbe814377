// The user texts of the relation editors (association collections, embedded objects, embedded
// collections) reach the translation table in the context of their own service, the relation
// types and parent connections in the model's.
#include "Services/ModelObjects/tests/relationEditorsSupport.h"

#include "Services/ModelObjects/serviceModelAssociationCollection.h"
#include "Services/ModelObjects/serviceModelEmbedded.h"
#include "Services/ModelObjects/serviceModelEmbeddedCollection.h"

#include <functional>

namespace
{
using namespace ModelObjectsTest;

using TContexts = std::map<std::string, std::set<std::string>>;

// The texts of an editor's validation with nothing chosen, its remove question, the entity
// list, the type chooser, an existing relation's datapack and its core attributes.
TContexts Recorded(const std::function<void(CEditorsSession&)>& run)
{
    // A new session for each editor, so nothing an earlier editor did can affect the texts
    // gathered for the next.
    CEditorsSession t("relationEditorTexts");
    // Declared after the session, so texts translated while the session opens are not recorded and
    // only those asked for by the run count.
    CTranslationsSpy spy(false);
    run(t);
    // Returned by value, since the spy and its map end with this function.
    return spy.m_contexts;
}

// A row as an editor sends it before the user has picked anything: the columns are there, but each
// holds null.
Velkor::CDatapackRow NothingChosen()
{
    Velkor::CDatapackRow row;
    // Covers the columns of all three editors at once: collection editors look for
    // collectionInverseId and the embedded object editor for entityInverseId.
    for (const char* column : {"entityOwnerId", "entityInverseId", "collectionInverseId", "aliasOwner", "aliasInverse"})
        row.SetValueString(XString(column), XString(XString::GetNullString()));
    return row;
}

// Builds the map a run must equal, from each text to the contexts it was looked up in. Since whole
// maps are compared, a text that is missing, unexpected or looked up in another context fails the
// test.
TContexts Expected(const char* service, std::vector<const char*> own, std::vector<const char*> model)
{
    TContexts contexts;
    // Inserting into a set means a text listed twice still counts once, just as repeated lookups
    // of one text do in the recording.
    for (const char* text : own)
        contexts[text].insert(service);
    // Adds to the set and does not overwrite it, so a text named in both lists would be expected
    // in both contexts.
    for (const char* text : model)
        contexts[text].insert("Constants::Model");
    return contexts;
}

// Takes the three editors through the same steps: validation, remove question, column setup, type
// list and core attributes. Texts such as "Type" appear in all three lists, and only the context
// tells whose lookup it was.
TEST(RelationEditorTexts, EachEditorTranslatesInItsOwnContext)
{
    // Texts are matched to the last character: "Inverse Alias" and "Inverse Alias." are two
    // entries, one with a full stop, and both must be recorded.
    EXPECT_EQ(
        Recorded([](CEditorsSession& t) {
            Services::CAssociationCollectionModelService service;
            Velkor::CDatapackRow row = NothingChosen();
            // One call has to ask for both texts, the missing owner entity and the missing inverse
            // collection, so validation must not stop at the first problem.
            service.ValidateAssociationCollectionDatapackRow(t.s.em, row);
            // The text is recorded as looked up, with its %ts places still open. The names of the
            // two sides are no part of the translation key.
            service.GetRemoveConfirmationParams(t.s.em, t.Id("AssociationCollection", "d-person-shelf"));
            Velkor::CDatapack datapack;
            // The same datapack is then handed to the type list and the core attributes, so one
            // run gathers the texts of all three steps.
            service.InitEntityAssociationCollectionsDatapack(datapack);
            service.GenerateListOfAssociationCollectionTypesProjectId(t.s.em, datapack, t.ProjectId(), true);
            service.GenerateCoreAttributesDatapack(t.s.em, datapack, t.Id("AssociationCollection", "d-person-shelf"));
        }),
        Expected("Services::CAssociationCollectionModelService",
                 {"Please enter owner entity", "Please enter inverse collection",
                  "Do you want to remove association [%ts - %ts] from your model?", "Type",
                  "Describes if the entity is in regard of this association the owner(local), inverse "
                  "(foreign), or if it is the Many to Many  association.",
                  "Foreign Entity", "Foreign entity of the association.", "Owner Alias",
                  "Alias referring the owner of the association.", "Inverse Alias",
                  "Alias referring to inverse entity of the association.", "Caption of the association.",
                  "AssociationCollection description. Will not be exported to the definition files.", "Inverse Alias.",
                  "Owner alias.", "When true, association connector will be drawn as two divided parts."},
                 {"one-to-one", "many-to-one", "one-to-many", "1:1-* (parent required)"}));

    // Differs from the collection editors in validating twice, because some of its messages need
    // both sides to be chosen.
    EXPECT_EQ(Recorded([](CEditorsSession& t) {
                  Services::CEmbeddedModelService service;
                  Velkor::CDatapackRow row = NothingChosen();
                  service.ValidateEmbeddedDatapackRow(t.s.em, row);
                  // The same entity is set on both sides to make the relation refer to itself. The
                  // id is turned to text because the row takes strings.
                  const std::string node = t.IdText("Entity", "d-node");
                  row.SetValueString(XString("entityOwnerId"), XString(node.c_str()));
                  row.SetValueString(XString("entityInverseId"), XString(node.c_str()));
                  // Equal aliases on both sides bring out the same-alias message, next to the one
                  // that refuses a self-referring relation.
                  row.SetValueString(XString("aliasOwner"), XString("twin"));
                  row.SetValueString(XString("aliasInverse"), XString("twin"));
                  // The row from the first validation is reused with four of its columns
                  // overwritten; collectionInverseId stays null.
                  service.ValidateEmbeddedDatapackRow(t.s.em, row);
                  service.GetRemoveConfirmationParams(t.s.em, t.Id("Embedded", "d-book-person"));
                  Velkor::CDatapack datapack;
                  service.InitEntityEmbeddedsDatapack(datapack);
                  service.GenerateListOfEmbeddedTypesProjectId(t.s.em, datapack, t.ProjectId(), true, true);
                  service.GenerateCoreAttributesDatapack(t.s.em, datapack, t.Id("Embedded", "d-book-person"));
              }),
              Expected("Services::CEmbeddedModelService",
                       {"Please enter owner entity", "Please enter inverse entity",
                        "Can't create self referring embedded relation",
                        "You cannot define the same alias [%ts] for both sides of self-embedded.",
                        "Do you want to remove Embedded [%ts - %ts] from your model?", "Type",
                        "Describes this entity relation to another one through embedded or embedded collection.",
                        "Foreign Object", "Foreign entity of the Embedded.", "Child Alias",
                        "Alias referring to child entity or collection.", "Caption of the Embedded.",
                        "Embedded description. Will not be exported to the definition files.",
                        "Alias for accessing embedded entity/entities.",
                        "When true, Embedded connector will be drawn as two divided parts."},
                       {"one-to-many", "one-to-one"}));

    // Shares most of its wording with the embedded object editor, including the whole remove
    // question. A lookup made in that editor's context would show the user the same words, and
    // only the context compared here would give it away.
    EXPECT_EQ(Recorded([](CEditorsSession& t) {
                  Services::CEmbeddedCollectionModelService service;
                  Velkor::CDatapackRow row = NothingChosen();
                  // Validated once only: this editor's list holds no text about self-reference or
                  // equal aliases, so the empty row brings out all its validation messages.
                  service.ValidateEmbeddedCollectionDatapackRow(t.s.em, row);
                  service.GetRemoveConfirmationParams(t.s.em, t.Id("EmbeddedCollection", "d-person-own"));
                  Velkor::CDatapack datapack;
                  service.InitEntityEmbeddedCollectionsDatapack(datapack);
                  service.GenerateListOfEmbeddedCollectionTypesProjectId(t.s.em, datapack, t.ProjectId(), true);
                  service.GenerateCoreAttributesDatapack(t.s.em, datapack, t.Id("EmbeddedCollection", "d-person-own"));
              }),
              Expected("Services::CEmbeddedCollectionModelService",
                       {"Please enter owner entity", "Please enter inverse collection",
                        "Do you want to remove Embedded [%ts - %ts] from your model?", "Type",
                        "Describes this entity relation to another one through embedded or embedded collection.",
                        "Foreign Object", "Foreign entity of the Embedded.", "Child Alias",
                        "Alias referring to child entity or collection.", "Caption of the Embedded.",
                        "EmbeddedCollection description. Will not be exported to the definition files.",
                        "Alias for accessing embedded entity/entities.",
                        "When true, Embedded connector will be drawn as two divided parts."},
                       {"one-to-many", "one-to-one"}));
}
} // namespace
