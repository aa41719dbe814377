// The user texts of the editing services pass through the translation table with the class of
// the calling service as context; exception texts and remove captions do not.
#include "Services/ModelObjects/tests/modelObjectsSessionSupport.h"

#include "Services/ModelObjects/serviceModelEntity.h"
#include "Services/ModelObjects/serviceModelField.h"
#include "Services/ModelObjects/serviceModelIndex.h"
#include "Services/ModelObjects/serviceModelModule.h"

namespace
{
using namespace ModelObjectsTest;

// The calls are made for the texts they ask for, so most of their results are dropped. The spy
// collects, for each text, the set of contexts it was asked with, and the tables at the end are
// compared with that.
TEST(ModelObjectServiceTexts, TranslatedInTheContextOfTheirService)
{
    CFixtureSession s("serviceTexts");
    // Made after the session is open and before the first service call, so the record starts with
    // the editing services.
    CTranslationsSpy spy(false);
    const long module = s.IdOf("Module", "u-sales");
    const long entity = s.IdOf("Entity", "u-order");
    const long field = s.IdOf("Field", "u-order-number");
    const long index = s.IdOf("Index", "u-c-idx");
    Velkor::CDatapack datapack;
    Velkor::CDatapack attributes;

    ::Services::CModuleModelService modules;
    modules.CreateNewModuleByTemplate(s.em, s.project->GetId());
    // Columns first, then the row: the entity and index parts below keep the same order before
    // they edit row 0.
    modules.InitializeModuleDatapack(datapack);
    modules.GenerateModuleDatapack(s.em, datapack, module, false);
    // An emptied name makes the validation ask for the text about a missing name.
    datapack.GetRow(0)->SetValueString(XString("local-name"), XString(""));
    // A format is chosen while the export path stays as it was read, which leads to the text about
    // a missing path.
    datapack.GetRow(0)->SetValueString(XString("exportFormatId"), XString("1"));
    modules.ValidateModuleDatapackRow(s.em, *datapack.GetRow(0));
    Velkor::CDatapack exports;
    modules.GenerateExportAsDatapack(s.em, exports, s.project->GetId());
    modules.ValidateExportAsDatapack(s.em, exports);
    modules.GetRemoveConfirmationParams(s.em, module);
    // One datapack serves the core attributes of all four services; its rows are never read here,
    // only the texts asked for on the way count.
    modules.GenerateCoreAttributesDatapack(s.em, attributes, module);
    // Raised takes the exception, so the test goes on. The message is one of those checked at the
    // end as not translated.
    Raised([&] { modules.RemoveModule(s.em, 99999); });

    ::Services::CEntityModelService entities;
    entities.CreateNewEntityByTemplate(s.em, module, Velkor::kNullInteger);
    Velkor::CDatapack entityRow;
    entities.InitializeEntityDatapack(entityRow);
    entities.GenerateEntityDatapack(s.em, entityRow, entity, false);
    // Emptied for the same reason as the module's name, this time for the entity's own text.
    entityRow.GetRow(0)->SetValueString(XString("local-name"), XString(""));
    entities.ValidateEntityDatapackRow(s.em, *entityRow.GetRow(0));
    entities.GetRemoveConfirmationParams(s.em, entity);
    entities.GenerateCoreAttributesDatapack(s.em, attributes, entity);

    ::Services::CFieldModelService fields;
    Velkor::CDatapack grid;
    fields.GenerateEntityFieldsDatapack(s.em, grid, entity, true, Velkor::kNullInteger, false);
    // Two more rows, both primary keys, the first also with auto-increment and neither with a
    // name. One validation of the grid thus meets the rule on single primary keys as well as the
    // checks on field names.
    for (const char* ai : {"1", "0"})
    {
        Velkor::XDatapackRow row = grid.AddRow();
        row->SetValueString(XString("pk"), XString("1"));
        row->SetValueString(XString("ai"), XString(ai));
    }
    fields.ValidateEntityFieldsDatapack(s.em, grid);
    fields.GetRemoveConfirmationParams(s.em, field);
    fields.GenerateCoreAttributesDatapack(s.em, attributes, field);
    // The id names no field, and the resulting exception text is looked for in the last loop.
    Raised([&] { fields.RemoveField(s.em, 99999); });

    ::Services::CIndexModelService indexes;
    indexes.CreateNewIndexByTemplate(s.em, entity);
    Velkor::CDatapack indexRow;
    indexes.InitializeIndexDatapack(indexRow);
    indexes.GenerateIndexDatapack(s.em, indexRow, index, false);
    // The index's name column is "name", where the module and the entity use "local-name".
    indexRow.GetRow(0)->SetValueString(XString("name"), XString(""));
    indexes.ValidateIndexDatapackRow(s.em, *indexRow.GetRow(0));
    Velkor::CDatapack covered;
    indexes.InitializeIndexFieldsDatapack(covered, false);
    Velkor::CDatapack list;
    indexes.GenerateEntityIndexesDatapack(s.em, list, entity);
    indexes.GetRemoveConfirmationParams(s.em, index);
    indexes.GenerateCoreAttributesDatapack(s.em, attributes, index);

    // The keys are the texts as passed to the translation, before anything is filled in:
    // {{Module}} and %ts still stand in them. A changed wording in a service therefore has to be
    // changed here too, to the letter.
    const std::map<std::string, std::string> expected = {
        {"Unnamed {{Module}}", "Services::CModuleModelService"},
        {"Please enter {{module}} name", "Services::CModuleModelService"},
        {"Export format selected but export path is missing.", "Services::CModuleModelService"},
        {"missing export format", "Services::CModuleModelService"},
        {"{{Module}} Name", "Services::CModuleModelService"},
        {"You have to configure export settings for at least one {{module}}.", "Services::CModuleModelService"},
        {"Do you want to remove {{module}} [%ts] from your model?", "Services::CModuleModelService"},
        {"{{Module}} namespace", "Services::CModuleModelService"},
        {"UnnamedEntity", "Services::CEntityModelService"},
        {"Please enter Entity name", "Services::CEntityModelService"},
        {"Do you want to remove entity [%ts] from your model?", "Services::CEntityModelService"},
        {"Entity namespace", "Services::CEntityModelService"},
        {"Field name.", "Services::CFieldModelService"},
        {"List of fields available to be indexed.", "Services::CIndexModelService"},
        {"Invalid primary keys. AutoIncrement can be used only with single primary key.",
         "Services::CFieldModelService"},
        {"Missing field name", "Services::CFieldModelService"},
        {"Duplicated field name", "Services::CFieldModelService"},
        {"Do you want to remove field [%ts] from your model?", "Services::CFieldModelService"},
        {"Autoincremmentation settings.", "Services::CFieldModelService"},
        {"Unnamed Index", "Services::CIndexModelService"},
        {"Please enter Index name", "Services::CIndexModelService"},
        {"Checked fields are indexed.", "Services::CIndexModelService"},
        {"Index Type", "Services::CIndexModelService"},
        {"Do you want to remove index [%ts] from your model?", "Services::CIndexModelService"},
        {"Index name.", "Services::CIndexModelService"},
    };
    // The sets must be equal, so a text asked for by a second class fails as well. For a text
    // never asked for, the index operator yields an empty set, which fails too.
    for (const auto& text : expected)
        EXPECT_EQ(spy.m_contexts[text.first], std::set<std::string>{text.second}) << text.first;
    // count is used because it adds no entry. Remove captions and exception formats must not have
    // reached the translation under any context.
    for (const char* text : {"Module Remove", "Entity Remove", "Field Remove", "Index Remove",
                             "Can't find module with ID = %d", "Can't find Field with ID = %d"})
        EXPECT_EQ(spy.m_contexts.count(text), 0u) << text;
}
} // namespace
