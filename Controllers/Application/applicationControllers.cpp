#include "Controllers/Application/applicationControllers.h"

#include "Controllers/Configurations/configurationsController.h"
#include "Controllers/ProjectSession/projectSessionControllers.h"
#include "EditorBase/OrmModel/ormModelFactory.h"
#include "EditorOrm/OrmModel/applicationConfiguration/CMvcFramework.h"
#include "EditorOrm/OrmModel/applicationConfiguration/CMvcFrameworkRepository.h"
#include "EditorOrm/OrmModel/applicationConfiguration/COrmFramework.h"
#include "EditorOrm/OrmModel/applicationConfiguration/COrmFrameworkRepository.h"
#include "Services/ProjectSession/serviceDiagramGenerator.h"
#include "vkCore/vkControllers/command/validatorResult.h"
#include "vkCore/vkFileSystem/helpers/fileHelper.h"
#include "vkCore/vkFileSystem/helpers/runInputs.h"
#include "vkCore/vkFileSystem/helpers/temporaryFiles.h"
#include "vkCore/vkMessageCenter/errorLine.h"
#include "vkCore/vkMessageCenter/messageCenterChannels.h"
#include "vkCore/vkMessageCenter/trace.h"
#include "vkCore/vkSettings/settingsSingleton.h"
#include "vkCore/vkString/nullInteger.h"
#include "vkCore/vkString/xmlText.h"
#include "vkCore/vkTranslation/translatedMessages.h"
#include "vkLibraries/vkDatabase/adapter/databaseAdapterFactory.h"
#include "vkLibraries/vkDatabase/connection/sqliteConnection.h"

#include <boost/current_function.hpp>

#include <sqlite3.h>

#include <strings.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>
#include <typeinfo>

using namespace Velkor;

namespace Services
{
namespace
{
template <class... TArgs>
void Write(const char* format, TArgs&&... args)
{
    VK_TRACE(MessageCenter::g_channelMessage, format, std::forward<TArgs>(args)...);
}

// The help holds connection-string placeholders, no secret: it is shown as it stands.
void WritePlain(const XString& text)
{
    if (!IsChannelActive(MessageCenter::g_channelMessage))
        return;
    MessageCenter::CMessageStringPlain message(text, XString(""));
    MessageCenter::g_channelMessage->WriteMessage(message);
}

// A path of the command line as it stands: on this system a backslash is a character of a name.
CFilePath CommandLinePath(const XString& text)
{
    CFilePath path;
    path.SetFilePath(text, false);
    return path;
}

// The most bytes of message and reason an error line shows (the file it names comes on top).
constexpr size_t kErrorTextLimit = 600;

// The text on one line of at most `limit` bytes. A longer one keeps its start and its end, where a
// failure's reason stands, around "..."; the whole text goes to the "log" channel.
XString BoundedLine(const XString& text, size_t limit)
{
    const XString whole = MessageCenter::OneLine(text, std::numeric_limits<size_t>::max() / 2);
    if (whole.IsNull() || whole.GetLength() <= limit || limit < 12)
        return MessageCenter::OneLineLogged(text, limit);
    VK_TRACE(MessageCenter::g_channelLog, "%ts", text);
    const std::string line(whole.GetString(), whole.GetLength());
    const size_t head = MessageCenter::CharacterStart(line, limit * 2 / 3);
    const size_t tail = MessageCenter::CharacterStart(line, line.size() - (limit - 3 - head), true);
    return XString((line.substr(0, head) + "..." + line.substr(tail)).c_str());
}

// The values an option takes after its name: one or none for the options of this controller that
// read them; kOwnValues for an option whose values are its own (a value after it is never stray).
constexpr int kOwnValues = -1;
struct stOption
{
    const char* name;
    int values;
};

// Every option the tool reads: this controller's, and those the start-up chain and the plug-ins
// answer before it or beside it (a restarted update run keeps the user's options).
const stOption kOptions[] = {{"help", kOwnValues},
                             {"self-test", kOwnValues},
                             {"verbose", 0},
                             {"import-project", 1},
                             {"import-database", kOwnValues},
                             {"open-project", 1},
                             {"orm", 1},
                             {"mvc", 1},
                             {"type", 1},
                             {"connection-string", 1},
                             {"export-image", 1},
                             {"without-border", 0},
                             {"fixed-line-colors", 0},
                             {"center-entities-horizontally", 1},
                             {"center-entities-vertically", 1},
                             {"log", kOwnValues},
                             {"version", kOwnValues},
                             {"self-check", kOwnValues},
                             {"xslt", kOwnValues},
                             {"clear-settings", kOwnValues},
                             {"unittask", kOwnValues},
                             {"list", kOwnValues},
                             {"param", kOwnValues},
                             {"params", kOwnValues},
                             {"crash-report", kOwnValues},
                             {"dump-directory", kOwnValues},
                             {"project-files", kOwnValues},
                             {"email", kOwnValues},
                             {"command-line", kOwnValues},
                             {"send-immediately", kOwnValues},
                             {"restart-application", kOwnValues},
                             {"application-update", kOwnValues},
                             {"application-update-apply", kOwnValues},
                             {"application-updated", kOwnValues},
                             {"application-update-completed", kOwnValues},
                             {"app-dir", kOwnValues},
                             {"update-dir", kOwnValues}};

// The option of that name, null for one the tool does not know.
const stOption* OptionNamed(const XString& name)
{
    for (const stOption& option : kOptions)
        if (name == option.name)
            return &option;
    return nullptr;
}

// The options of the command line that the tool does not know, as "[-name]" each; an option
// without a name ("-", "--", "-=", "-=x") as it was written.
std::vector<XString> UnknownOptions(const CCommandLineParser& parser)
{
    CCommandLineParserUtils syntax;
    CCommandLineParser::ConfigureUtils(syntax);
    std::vector<XString> unknown;
    const std::vector<XString>& arguments = parser.GetArguments();
    for (size_t i = 1; i < arguments.size(); ++i)
    {
        if (arguments[i].IsNullOrEmpty())
            continue;
        const stCommandLineItem item = syntax.InterpretArgument(arguments[i], false);
        if (item.m_type != enmParam || item.m_name.IsEmpty())
        {
            // A bare value reads as a nameless item too, but it does not start with the dash.
            if (item.m_type == enmParam && (item.m_value.IsEmpty() || arguments[i].GetString()[0] == '-'))
                unknown.push_back(XString(XString::FromFormat("[%ts]", arguments[i])));
            continue;
        }
        if (!OptionNamed(item.m_name))
            unknown.push_back(XString(XString::FromFormat("[-%ts]", item.m_name)));
    }
    return unknown;
}

// The options given more than once, as "[-name]" each, in the order of their first occurrence: a
// second value would be dropped without a word.
std::vector<XString> RepeatedOptions(const CCommandLineParser& parser)
{
    std::vector<std::pair<XString, int>> counts;
    for (const stCommandLineItem& item : parser.GetItems())
    {
        if (item.m_type != enmParam || item.m_name.IsEmpty())
            continue;
        const XString shown(XString::FromFormat("[-%ts]", item.m_name));
        auto found = std::find_if(counts.begin(), counts.end(),
                                  [&shown](const std::pair<XString, int>& count) { return count.first == shown; });
        if (found == counts.end())
            counts.emplace_back(shown, 1);
        else
            ++found->second;
    }
    std::vector<XString> repeated;
    for (const auto& count : counts)
        if (count.second > 1)
            repeated.push_back(count.first);
    return repeated;
}

// The input options of the command line, as "[-name]" each, in their order.
std::vector<XString> InputOptions(const CCommandLineParser& parser)
{
    std::vector<XString> inputs;
    for (const stCommandLineItem& item : parser.GetItems())
        if (item.m_type == enmParam &&
            (item.m_name == "import-project" || item.m_name == "import-database" || item.m_name == "open-project"))
            inputs.push_back(XString(XString::FromFormat("[-%ts]", item.m_name)));
    return inputs;
}

// The options of an input's settings that the one input given doesn't read, as "[-name]" each: the
// project file names its own frameworks, and a directory import reads no database settings. Each
// would be dropped without a word.
std::vector<XString> UnreadInputSettings(const CCommandLineParser& parser, const XString& input)
{
    std::vector<XString> unread;
    for (const char* name : {"orm", "mvc", "type", "connection-string"})
    {
        const bool read =
            input == "[-import-database]" ||
            (input == "[-import-project]" && (std::strcmp(name, "orm") == 0 || std::strcmp(name, "mvc") == 0));
        if (!read && parser.ExistOption(XString(name)))
            unread.push_back(XString(XString::FromFormat("[-%s]", name)));
    }
    return unread;
}

// The values of the command line that no option of this controller takes, as "[value]" each, in
// their order: a value before the first option, a second value of an option that reads one (a
// second project folder or output path) and a value after a switch or inline on one
// ("-without-border=no"). Each would be dropped without a word, the switch taken as given. The values of the other
// options are theirs.
std::vector<XString> StrayValues(const CCommandLineParser& parser)
{
    std::vector<XString> stray;
    // How many more values the option before takes; -1 for an option whose values are its own.
    int room = 0;
    for (const stCommandLineItem& item : parser.GetItems())
    {
        if (item.m_type != enmParam)
            continue;
        if (!item.m_name.IsEmpty())
        {
            const stOption* option = OptionNamed(item.m_name);
            if (!option || option->values == kOwnValues)
                room = -1;
            else // an inline value ("-name=value") is the option's first; a switch takes none
            {
                if (option->values == 0 && !item.m_value.IsEmpty())
                    stray.push_back(XString(XString::FromFormat("[%ts]", item.m_value)));
                room = std::max(0, option->values - (item.m_value.IsEmpty() ? 0 : 1));
            }
            continue;
        }
        if (item.m_value.IsEmpty() || room < 0)
            continue;
        if (room > 0)
            --room;
        else
            stray.push_back(XString(XString::FromFormat("[%ts]", item.m_value)));
    }
    return stray;
}

// Said before the diagram is made: a folder has no extension that could name a format either. A
// path given with a trailing slash names a folder too, though the path drops the slash; where no
// folder is there, the slash is what is said.
void RequireNoFolderOutput(const XString& given, const CFilePath& output)
{
    const size_t length = given.GetLength();
    const bool folder = CFileHelper::GetReadability(output).kind == CFileHelper::enmFolder;
    if (length > 0 && given.GetString()[length - 1] == '/')
        VK_THROW_EXCEPTION_MSG(
            "Can't export diagram to [%s]: %s", String::ShownName(given.GetString(), size_t(length)).c_str(),
            folder ? "it is a folder, not a file" : "the name ends in \"/\", which names a folder, not a file");
    if (folder)
        VK_THROW_EXCEPTION_MSG("Can't export diagram to [%ts]: it is a folder, not a file",
                               DiagramGenerator::ShownPath(output));
}

// The MVC names the help lists, as the frameworks' configurations name them ("symfony2" is
// Symfony, as the format updater reads an old project's "Symfony2"); any other name as given.
XString MvcName(const XString& value)
{
    static const char* const kNames[][2] = {
        {"symfony2", "Symfony"}, {"zend", "Zend Framework"}, {"other", "Other MVC"}};
    if (!value.IsNullOrEmpty())
        for (const auto& name : kNames)
            if (::strcasecmp(value.GetString(), name[0]) == 0)
                return XString(name[1]);
    return value;
}

// Whether the boolean reading of a text (AsBool) finds a value in it: a leading 0, 1, F, T, N or Y
// in either case, one of its words or a number; any other text reads as false.
bool ReadsAsBoolean(const XString& text)
{
    const char* value = text.GetString();
    if (*value == 0 || std::strchr("0FNfn1TYty", *value))
        return true;
    for (const char* word : {"true", "false", "yes", "no", "ok", "failed"})
        if (::strcasecmp(value, word) == 0)
            return true;
    char* end = nullptr;
    std::strtol(value, &end, 10);
    return end != value;
}

XString Listed(const std::vector<XString>& names)
{
    XString text("");
    for (const XString& name : names)
        text += text.IsEmpty() ? name : XString(" ") + name;
    return text;
}

const char kProductWebsiteSetting[] = "cfg/system/product-website";
const char kProductWebsiteDefault[] = "https://www.vantor.invalid/";
} // namespace

// ---- command line ------------------------------------------------------------------------

CVantorCommandLineController::CVantorCommandLineController(DI::CContainer& container,
                                                           Orm::IOrmEntityManager& entityManager)
    : ::Controllers::CApplicationController(container), m_entityManager(entityManager)
{
}

int CVantorCommandLineController::NotifyError(XString message)
{
    return WriteErrorLine(BoundedLine(message, kErrorTextLimit));
}

int CVantorCommandLineController::WriteErrorLine(const XString& line)
{
    m_errorReported = true;
    const stLocationInfo location = VK_TR_HERE;
    if (IsChannelActive(MessageCenter::g_channelError))
        VK_TRACE(MessageCenter::g_channelError, Translated(location, "Error: %ts\n").GetString(), line);
    return 1;
}

int CVantorCommandLineController::NotifyError(const CException& exception)
{
    // The message and the cause's own words share one bounded line (the whole texts go to the
    // log); the place between them stays whole.
    const XString message = BoundedLine(exception.GetMessage(), kErrorTextLimit);
    const size_t left = kErrorTextLimit - std::min(kErrorTextLimit - 100, message.GetLength());
    const XString reason = MessageCenter::OneLineLogged(exception.GetDynamicParam(XString(kReasonParam)), left);
    const XString tail = reason.IsNullOrEmpty() ? XString("") : XString(XString::FromFormat(": %ts", reason));
    const XString file = MessageCenter::OneLine(exception.GetLocationFile(), 4096);
    if (file.IsNullOrEmpty())
        return WriteErrorLine(XString(XString::FromFormat("%ts%ts", message, tail)));
    return WriteErrorLine(XString(
        XString::FromFormat("%ts (%ts)%ts", message, Velkor::PlaceText(file, exception.GetLocationLine()), tail)));
}

int CVantorCommandLineController::DisplayHelpText()
{
    const stLocationInfo location = VK_TR_HERE;
    static const char* const kLines[] = {
        "\n",
        "Usage: vantor input_command output_command modifiers\n",
        "       vantor other_command\n",
        "\n",
        "List of input commands: \n",
        "-import-project ARG: import application model from ARG directory\n",
        "  -orm ARG         : ORM framework used in project\n",
        "  [-mvc ARG]       : MVC framework used in project (optional)\n",
        "\n",
        "-open-project ARG: open Maroka project from ARG file\n",
        "\n",
        "-import-database ARG: import model from database based on ARG settings\n",
        "  -orm ARG                 : ORM framework used in project\n",
        "  [-mvc ARG]               : MVC framework used in project (optional)\n",
        "  -type ARG                : Database type.\n",
        "  -connection-string ARG   : Database connection string\n",
        "List of output commands: \n",
        "-export-image          : exports imported data to image [pdf,png,jpg]\n",
        "  [-without-border]    : exports image without border (optional)\n",
        "  [-fixed-line-colors] : export relations with single color\n",
        "\n",
        "Modifiers: \n",
        "-verbose           : display more detailed info about progress\n",
        "\n",
        "Other commands: \n",
        "-help              : display this help text\n",
        "-self-test         : validate vantro functions (generates test models)\n",
        "\n",
        "List of supported ORM and MVC frameworks: \n",
        "ORM frameworks     :  ['doctrine','doctrine2','cakephp','propel','mongodbodm','laravel']\n",
        "MVC frameworks     :  ['symfony','symfony2','zend','other']\n",
        "\n",
        "List of supported database engines and connection strings: \n",
        "mysql     :  host=xxx;port=xxxx;catalog=xxxx;user=xxxx;password=xxxx;\n",
        "postgres  :  host=xxx;port=xxxx;database=xxxx;schema=xxxx;user=xxxx;password=xxxx;\n",
        "sqlite    :  filename=xxx;\n",
        "sqlserver :  datasource=xxx;catalog=xxxx;user=xxxx;password=xxxx\n",
        "Note: Connection string has to be in this exact form including ending semicolon.\n",
        "      A value holding \";\" or \"=\" is written in double quotes, \"\" for a quote: password=\"a;b=c\";\n",
        "      Leave the password out to keep it off the command line, which other users can read:\n",
        "      postgres reads PGPASSWORD or ~/.pgpass, mysql reads MYSQL_PWD.\n",
        "\n",
        nullptr, // the web-site line
        "---------------------------------------------------------------\n",
        "Example of usage: \n",
        "\n",
        "Import doctrine project and export it to image without border: \n",
        "vantor -import-project project/path/Test -orm Doctrine -export-image image/path/output.png -without-border "
        "\n ",
        "\n",
        "\n",
    };
    for (const char* line : kLines)
    {
        if (line)
        {
            WritePlain(Translated(location, line));
            continue;
        }
        const XString website =
            CSettingsSingleton::Instance().GetValue(XString(kProductWebsiteSetting), XString(kProductWebsiteDefault));
        WritePlain(Translated(location, "For more information check vantor website ") + website + "\n");
    }
    return 0;
}

int CVantorCommandLineController::TestVantor()
{
    const stLocationInfo location = VK_TR_HERE;
    Write("%ts", Translated(location, "Generating test models...\n"));
    CDiagramGeneratorController::GenerateDemoDiagram();
    Write("%ts", Translated(location, "Self test complete.\n"));
    return 0;
}

Logic::XProjectSession CVantorCommandLineController::OpenProject(CCommandLineParser& parser)
{
    const XString file = parser.GetNammedValue(XString("open-project"), 0);
    if (ReportedMissing(file, "Missing `open-project` argument with the project file. Check help for more info.") ||
        ReportedNoOutput(parser))
        return Logic::XProjectSession();
    Write("Opening project [%s]\n", String::ShownName(file.GetString(), size_t(file.GetLength())).c_str());
    return GetController<CNewProjectSessionController>().LoadProject(CommandLinePath(file));
}

bool CVantorCommandLineController::ReportedMissing(const XString& value, const char* message)
{
    if (!value.IsNullOrEmpty())
        return false;
    NotifyError(Translated(VK_TR_HERE, message));
    return true;
}

bool CVantorCommandLineController::ReportedNoOutput(CCommandLineParser& parser)
{
    if (parser.ExistOption(XString("export-image")))
        return false;
    NotifyError(XString("Missing `export-image` parameter with path to out image."));
    return true;
}

bool CVantorCommandLineController::ReportedUnknownMvc(const XString& given)
{
    if (given.IsNullOrEmpty() ||
        !OrmModel::RepositoryList(m_entityManager).GetMvcFrameworkRepository().GetByName(MvcName(given)).IsEmpty())
        return false;
    NotifyError(XString(XString::FromFormat("Unknown MVC type. Mvc type [%ts] doesn't exists; the known MVC types: "
                                            "symfony, symfony2, zend, other, \"Without MVC\"",
                                            given)));
    return true;
}

bool CVantorCommandLineController::ReportedUnknownOrm(const XString& given)
{
    OrmModel::RepositoryList repositories(m_entityManager);
    OrmModel::COrmFrameworkRepository& repository = repositories.GetOrmFrameworkRepository();
    if (given.IsNullOrEmpty() || !repository.GetByName(given).IsEmpty())
        return false;
    // The frameworks, then the choice of none, which is a name too (quoted: it holds a space).
    XString known("");
    for (const XString& name : repository.GetOrmFrameworkNames())
        known += name + ", ";
    known += "\"Without ORM\"";
    NotifyError(XString(
        XString::FromFormat("Unknown ORM type.Orm type [%ts] doesn't exists; the known ORM types: %ts", given, known)));
    return true;
}

bool CVantorCommandLineController::ReportedUnknownEngine(const XString& given)
{
    try
    {
        Velkor::Database::Adapters::GetAdapter(given);
    }
    catch (CException& exception)
    {
        NotifyError(exception);
        return true;
    }
    return false;
}

Logic::XProjectSession CVantorCommandLineController::ImportProject(CCommandLineParser& parser)
{
    const XString orm = parser.GetNammedValue(XString("orm"), 0);
    const XString mvc = MvcName(parser.GetNammedValue(XString("mvc"), 0));
    const XString folder = parser.GetNammedValue(XString("import-project"), 0);
    if (ReportedMissing(orm, "Missing `orm` argument. Check help for more info.") ||
        ReportedMissing(folder, "Missing `import-project` argument with the project directory. Check help for more "
                                "info.") ||
        ReportedUnknownOrm(orm) || ReportedUnknownMvc(parser.GetNammedValue(XString("mvc"), 0)) ||
        ReportedNoOutput(parser))
        return Logic::XProjectSession();
    Write("Importing project [%s]\n", String::ShownName(folder.GetString(), size_t(folder.GetLength())).c_str());
    return GetController<CNewProjectSessionController>().ImportProjectFromDirectory(orm.GetString(), mvc.GetString(),
                                                                                    CommandLinePath(folder));
}

Logic::XProjectSession CVantorCommandLineController::ImportDatabase(CCommandLineParser& parser)
{
    // The help writes "-import-database ARG", but the database is the one the settings name: a value
    // given to the option is said to be passed over, without its text (it may be a connection string
    // with a password).
    if (!parser.GetNammedValue(XString("import-database"), 0).IsNullOrEmpty())
        VK_TRACE(MessageCenter::g_channelError,
                 "Warning: The value given to option [-import-database] is not read. The database is the one "
                 "[-type] and [-connection-string] name\n");
    const XString orm = parser.GetNammedValue(XString("orm"), 0);
    const XString mvc = MvcName(parser.GetNammedValue(XString("mvc"), 0));
    const XString type = parser.GetNammedValue(XString("type"), 0);
    const XString connectionString = parser.GetNammedValue(XString("connection-string"), 0);
    if (ReportedMissing(orm, "Missing `orm` argument. Check help for more info.") ||
        ReportedMissing(type, "Missing `type` argument. Check help for more info.") ||
        ReportedMissing(connectionString, "Missing `connection-string` argument. Check help for more info.") ||
        ReportedUnknownOrm(orm) || ReportedUnknownMvc(parser.GetNammedValue(XString("mvc"), 0)) ||
        ReportedUnknownEngine(type) || ReportedNoOutput(parser))
        return Logic::XProjectSession();
    Write("Importing database [%s]\n", type.GetString());
    // The empty project's folder is searched for configuration documents: a private folder,
    // removed afterwards, so nothing planted in the shared temporary folder is loaded.
    CTemporaryDirectory folder(XString("vantor-import"));
    CNewProjectSessionController& sessions = GetController<CNewProjectSessionController>();
    Logic::XProjectSession session = sessions.InitializeEmptyProject(orm.GetString(), mvc.GetString(),
                                                                     folder.GetFileName(), XString("Imported"), false);
    if (!sessions.ImportExternalDatabaseToProject(session, type, connectionString))
    {
        NotifyError(XString(XString::FromFormat("Import of the database of type [%ts] failed", type)));
        return Logic::XProjectSession();
    }
    return session;
}

stGenerateDiagramSettings CVantorCommandLineController::GetExportSettings(CCommandLineParser& parser)
{
    stGenerateDiagramSettings settings;
    settings.m_centerEntitiesHorizontally =
        parser.GetNammedValue(XString("center-entities-horizontally"), 0).AsBool(false);
    settings.m_centerEntitiesVertically = parser.GetNammedValue(XString("center-entities-vertically"), 0).AsBool(false);
    const bool variedColors = !parser.ExistOption(XString("fixed-line-colors"));
    settings.m_variedRelationColors = variedColors;
    settings.m_variedInheritanceColors = variedColors;
    settings.m_border = !parser.ExistOption(XString("without-border"));
    settings.m_banner = true;
    settings.m_releaseModelObjects = true;
    return settings;
}

int CVantorCommandLineController::ExportImage(CCommandLineParser& parser, Logic::XProjectSession session)
{
    const XString path = parser.GetNammedValue(XString("export-image"), 0);
    if (path.IsNullOrEmpty())
        return NotifyError(XString("Missing `export-image` parameter with path to out image."));
    if (!session)
        return Velkor::kNullInteger;
    // Nothing is written over a file this run read.
    const CFilePath output = CommandLinePath(path);
    CRunInputs::RequireNotInput(output);
    RequireNoFolderOutput(path, output);
    stGenerateDiagramSettings settings = GetExportSettings(parser);
    CDiagramGeneratorController(m_entityManager).GenerateDiagram(session, output, settings);
    return 0;
}

int CVantorCommandLineController::ProceedCommandLine(CCommandLineParser& parser)
{
    m_errorReported = false;
    if (parser.ExistOption(XString("help")))
        return DisplayHelpText();
    if (parser.GetParameters().IsNullOrEmpty())
        return DisplayHelpText();
    if (parser.ExistOption(XString("self-test")))
    {
        // A self-test that can't write its diagrams is a reported error, as an export's is.
        try
        {
            TestVantor();
        }
        catch (CException& exception)
        {
            if (parser.ExistOption(XString("verbose")))
                throw;
            return NotifyError(exception);
        }
        return 0;
    }
    bool verbose = false;
    if (parser.ExistOption(XString("verbose")))
    {
        GetController<CVantorApplicationController>().StartStopForwardingMessagesToConsole(true);
        verbose = true;
    }
    try
    {
        // One refusal of the names a check found, its text chosen by their number.
        const auto refuse = [this](const stLocationInfo& location, const std::vector<XString>& names, const char* one,
                                   const char* many) {
            return NotifyError(XString(
                XString::FromFormat(Translated(location, names.size() == 1 ? one : many).GetString(), Listed(names))));
        };
        const std::vector<XString> unknown = UnknownOptions(parser);
        if (!unknown.empty())
            return refuse(VK_TR_HERE, unknown, "Unknown option %ts. Check help for more info.",
                          "Unknown options %ts. Check help for more info.");
        // Nothing is read or written for a command line that says two things at once.
        const std::vector<XString> repeated = RepeatedOptions(parser);
        if (!repeated.empty())
            return refuse(VK_TR_HERE, repeated,
                          "Option %ts is given more than once; give it once. Check help for more info.",
                          "Options %ts are given more than once; give each once. Check help for more info.");
        const std::vector<XString> inputs = InputOptions(parser);
        if (inputs.size() > 1)
            return refuse(VK_TR_HERE, inputs, "Options %ts are inputs each; give one input. Check help for more info.",
                          "Options %ts are inputs each; give one input. Check help for more info.");
        const std::vector<XString> unread =
            inputs.empty() ? std::vector<XString>() : UnreadInputSettings(parser, inputs[0]);
        if (!unread.empty())
            return NotifyError(XString(XString::FromFormat(
                Translated(VK_TR_HERE, unread.size() == 1
                                           ? "Option %ts is not read with %ts; leave it out. Check help for more info."
                                           : "Options %ts are not read with %ts; leave them out. Check help for more "
                                             "info.")
                    .GetString(),
                Listed(unread), inputs[0])));
        const std::vector<XString> stray = StrayValues(parser);
        if (!stray.empty())
            return refuse(VK_TR_HERE, stray,
                          "Value %ts belongs to no option; a value holding blanks is written in double quotes. "
                          "Check help for more info.",
                          "Values %ts belong to no option; a value holding blanks is written in double quotes. "
                          "Check help for more info.");
        // A centring value that reads as no boolean would leave the centring off without a word; the
        // option without a value leaves it off.
        for (const char* name : {"center-entities-horizontally", "center-entities-vertically"})
        {
            const XString value = parser.GetNammedValue(XString(name), 0);
            if (!value.IsNullOrEmpty() && !ReadsAsBoolean(value))
                return NotifyError(XString(XString::FromFormat(
                    "The value [%ts] of option [-%s] is no boolean; write true or false. Check help for more info.",
                    value, name)));
        }
        // An MVC option without its name would import the project as one without MVC framework.
        if (!inputs.empty() && parser.ExistOption(XString("mvc")) && parser.GetNammedValue(XString("mvc"), 0).IsNull())
            return NotifyError(Translated(VK_TR_HERE,
                                          "Missing `mvc` argument with the MVC framework's name. Check help "
                                          "for more info."));
        // An output the export would refuse is refused before the input, whose reading may take long;
        // so is the option without its path.
        const XString outputPath = parser.GetNammedValue(XString("export-image"), 0);
        if (!inputs.empty() && outputPath.IsNullOrEmpty() && parser.ExistOption(XString("export-image")))
            return NotifyError(XString("Missing `export-image` parameter with path to out image."));
        if (!inputs.empty() && !outputPath.IsNullOrEmpty())
        {
            const CFilePath output = CommandLinePath(outputPath);
            RequireNoFolderOutput(outputPath, output);
            DiagramGenerator::RequireWritableOutput(output);
        }
        // The first input that reports an error ends the run.
        Logic::XProjectSession session;
        if (parser.ExistOption(XString("import-project")))
            session = ImportProject(parser);
        if (!m_errorReported && parser.ExistOption(XString("import-database")))
            session = ImportDatabase(parser);
        if (!m_errorReported && parser.ExistOption(XString("open-project")))
            session = OpenProject(parser);
        if (m_errorReported)
            return 1;
        if (!session)
            return NotifyError(XString("No project imported or opened. Use `import-project`,`open-project` or "
                                       "`import-database` parameter with directory to your project."));
        // An input without an output is a mistake, not a request for help.
        if (!parser.ExistOption(XString("export-image")))
            return NotifyError(XString("Missing `export-image` parameter with path to out image."));
        int status = ExportImage(parser, session);
        if (status == Velkor::kNullInteger)
        {
            DisplayHelpText();
            status = 0;
        }
        return m_errorReported ? 1 : status;
    }
    catch (CException& exception)
    {
        if (verbose)
            throw;
        return NotifyError(exception);
    }
    catch (XValidatorResult& result)
    {
        // A refused input (a framework without import function, say) is a reported error too.
        if (verbose)
            throw;
        XString summary("");
        if (!result.IsEmpty())
            for (const Velkor::Controllers::CValidatorResult::stValidationItem& item : result->GetValidationItems())
            {
                if (!summary.IsEmpty())
                    summary += XString(" ");
                summary += item.m_message;
            }
        return NotifyError(summary);
    }
}

// ---- application controller --------------------------------------------------------------

CVantorApplicationController::CVantorApplicationController(DI::CContainer& container)
    : ::Controllers::CApplicationController(container), IMessageOutput(true)
{
}

CVantorApplicationController::~CVantorApplicationController()
{
    if (m_forwarding)
        StartStopForwardingMessagesToConsole(false);
}

void CVantorApplicationController::ApplicationSelfCheck()
{
    ::Controllers::CApplicationController::ApplicationSelfCheck();
    CheckAvailableOrms();
    CheckAvailableMvcs();
    // Required is the SQLite this build was compiled with.
    ::Controllers::stVersionCheck(::Controllers::stVersionCheck::enmCompiledWith,
                                  Database::CSqliteConnection::GetVersion(), XString(SQLITE_VERSION),
                                  XString("Sqlite"));
}

void CVantorApplicationController::CheckAvailableOrms()
{
    Write("Testing ORM frameworks...\n");
    CDatapack datapack;
    GetController<CModelZurnCfgController>().GenerateAvailableOrmDatapack(datapack, enmFilterRealFrameworks,
                                                                          Velkor::kNullInteger);
    for (const char* name : {"Doctrine", "Doctrine2", "Propel", "CakePHP", "MongoDbOdm", "Laravel"})
        if (!datapack.FindRow(XString("name"), XString(name), false))
            VK_THROW_EXCEPTION_MSG("Can't find ORM framework [%ts] in app configuration", XString(name));
}

void CVantorApplicationController::CheckAvailableMvcs()
{
    Write("Testing MVC frameworks...\n");
    CDatapack datapack;
    GetController<CModelZurnCfgController>().GenerateAvailableMvcDatapack(datapack, enmFilterRealFrameworks,
                                                                          Velkor::kNullInteger);
    for (const char* name : {"Symfony", "Zend Framework"})
        if (!datapack.FindRow(XString("name"), XString(name), false))
            VK_THROW_EXCEPTION_MSG("Can't find MVC framework [%ts] in app configuration", XString(name));
}

void CVantorApplicationController::StartStopForwardingMessagesToConsole(bool start)
{
    MessageCenter::CMessageCenter& center = *vkGlobalMessageCenter();
    if (start)
    {
        if (m_forwarding)
            return;
        center.RegisterOutput(static_cast<IMessageOutput&>(*this), XString(XString::GetNullString()));
        MessageCenter::g_channelProgress->CreatePipe(*this);
        m_forwarding = true;
        return;
    }
    if (!m_forwarding)
        return;
    center.ReleaseOutput(*this);
    m_forwarding = false;
}

void CVantorApplicationController::onWriteMessage(const MessageCenter::IMessage& message,
                                                  const MessageCenter::IMessageChannel&)
{
    if (IsChannelActive(MessageCenter::g_channelMessage))
        Write("%ts\n", message.GetText());
}

// ---- registration ------------------------------------------------------------------------

void InitApplicationControllers(Velkor::Controllers::CControllerCollection& collection, DI::CContainer& container,
                                Orm::IOrmEntityManager& entityManager, const IFileAccessManager& fileAccessManager,
                                CGfsLoader& gfsLoader)
{
    collection.RegisterExistingController(
        Velkor::Controllers::XController(new CVantorCommandLineController(container, entityManager)),
        typeid(CVantorCommandLineController).name());
    collection.RegisterExistingController(Velkor::Controllers::XController(new CVantorApplicationController(container)),
                                          typeid(CVantorApplicationController).name(),
                                          typeid(::Controllers::CApplicationController).name());
    collection.RegisterExistingController(Velkor::Controllers::XController(new CModelZurnCfgController(entityManager)),
                                          typeid(CModelZurnCfgController).name());
    collection.RegisterExistingController(
        Velkor::Controllers::XController(new CNewProjectSessionController(entityManager, fileAccessManager, gfsLoader)),
        typeid(CNewProjectSessionController).name());
    collection.RegisterExistingController(
        Velkor::Controllers::XController(new CProjectSessionController(entityManager)),
        typeid(CProjectSessionController).name());
    collection.RegisterExistingController(
        Velkor::Controllers::XController(new CConfigurationsController(entityManager)),
        typeid(CConfigurationsController).name());
}

} // namespace Services
