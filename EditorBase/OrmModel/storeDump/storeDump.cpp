// Creates every table of the model on a fresh in-memory store and writes it to a file with
// VACUUM INTO, for checks with the sqlite3 command-line tool.
#include "EditorBase/OrmModel/completeModel.h"
#include "vkLibraries/vkOrm/configuration/databaseStructureCreator.h"
#include "vkLibraries/vkOrm/modelMap/modelObjects/modelEntityPriorityLevel.h"
#include "vkLibraries/vkOrm/tests/ormWriteTestSupport.h"
#include "vkLibraries/vkOrm/utility/modelObjectStaticMap.h"
#include "vkCore/vkExceptions/exception.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    // The exit code tells the cases apart: 2 for a wrong call, 1 for a failure while creating or
    // writing, 0 for a finished file.
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
        return 2;
    }
    try
    {
        // Comes first because the static map, the priority levels and the creator are all built
        // from this model.
        const auto& model = OrmModel::RegisterCompleteModel();
        OrmWriteTest::CSqliteGenerator g;
        Velkor::Orm::ModelMap::CModelObjectStaticMap staticMap(model);
        Velkor::Orm::ModelMap::CModelEntityPriorityLevel levels(model);
        Velkor::Orm::CDatabaseStructureCreator creator(g.generator, model, staticMap, levels);
        OrmWriteTest::CRecordingConnection db(OrmWriteTest::UniqueMemoryStore("storeDump"));
        // A failure can come back as false without an exception, so it is checked here as well as
        // in the catch below.
        if (!creator.CreateDataStructures(&db, false))
        {
            std::fprintf(stderr, "Error: creating the tables failed\n");
            return 1;
        }
        // The copy reports failure by its text: an empty string means the file was written.
        const std::string error = OrmWriteTest::WriteStoreCopy(db, argv[1]);
        if (!error.empty())
        {
            std::fprintf(stderr, "Error: %s\n", error.c_str());
            return 1;
        }
    }
    catch (const Velkor::CException& e)
    {
        std::fprintf(stderr, "Error: %s\n", e.GetMessage().GetString());
        return 1;
    }
    return 0;
}
