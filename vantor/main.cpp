// Entry point of the vantor command-line tool.

#include "EditorBase/OrmModel/completeModel.h"
#include "Logic/configurationVantor/applicationVantor.h"
#include "vkCore/vkExceptions/assertHandler.h"

#include <cstdlib>

int main(int argc, char** argv)
{
    // The Qt application object draws without a display.
    if (!std::getenv("QT_QPA_PLATFORM"))
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    Velkor::InstallRaisingAssertHandler();
    try
    {
        // Every schema map exists before anything uses the model.
        OrmModel::RegisterCompleteModel();
        return static_cast<int>(Logic::CApplicationVantor::ExecuteApplication(argc, argv));
    }
    catch (...)
    {
        // The application object could not be built: nothing ran, report it as the chain does.
        Velkor::CApplication::ReportCurrentException(nullptr);
        return 999;
    }
}
