#pragma once

// The project document's vocabulary (element and attribute names) and its value forms, shared
// by the preloader, the loader, the saver and the format update steps.

#include "vkCore/vkCommon/vkBool.h"
#include "vkCore/vkFileSystem/filePath/filePath.h"
#include "vkCore/vkString/nullInteger.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorTypes.h"
#include "vkCore/vkString/vkString.h"

namespace XmlSerialization
{
namespace ProjectDocument
{
// The version text saved documents carry: the first build that no update step changes.
constexpr const char* kCurrentFormatVersion = "1.1.3.1584";
// Builds at or above this number run no update step.
constexpr long kCurrentFormatBuild = 1584;
// The framework's null integer.
constexpr long kNullInteger = Velkor::kNullInteger;
// The text that stands for the null string.
constexpr const char* kNullText = "(NULL)";

namespace Element
{
constexpr const char* kMaroka = "maroka";
constexpr const char* kProject = "project";
constexpr const char* kZurnova = "zurnova";
constexpr const char* kClipboard = "maroka-clipboard";
constexpr const char* kExternalModule = "external-module";
constexpr const char* kUncategorizedModule = "uncategorized-module";
constexpr const char* kModule = "module";
constexpr const char* kRegion = "region";
constexpr const char* kComment = "comment";
constexpr const char* kUniversalObject = "universal-object";
constexpr const char* kEntity = "entity";
constexpr const char* kField = "field";
constexpr const char* kIndex = "index";
constexpr const char* kIndexField = "index-field";
constexpr const char* kCollection = "collection";
constexpr const char* kCollectionEntity = "collection-entity";
constexpr const char* kAssociation = "association";
constexpr const char* kAssociationField = "association-field";
constexpr const char* kAssociationPolymorph = "association-polymorph";
constexpr const char* kAssociationCollection = "association-collection";
constexpr const char* kEmbedded = "embedded";
constexpr const char* kEmbeddedCollection = "embedded-collection";
constexpr const char* kManyToMany = "many-to-many";
constexpr const char* kManyToManyEntity = "many-to-many-entity";
constexpr const char* kManyToManyField = "many-to-many-field";
constexpr const char* kManyToManyPolymorph = "many-to-many-polymorph";
constexpr const char* kInheritanceParent = "inheritance-parent";
constexpr const char* kInheritanceChild = "inheritance-child";
constexpr const char* kOrmAttributes = "orm-attributes";
constexpr const char* kVisualData = "visual-data";
constexpr const char* kMigrations = "migrations";
constexpr const char* kControlCommand = "maroka-control-command";
} // namespace Element

namespace Attribute
{
constexpr const char* kVersion = "version";
constexpr const char* kMvc = "mvc";
constexpr const char* kOrm = "orm";
constexpr const char* kName = "name";
constexpr const char* kLocalName = "local-name";
constexpr const char* kNamespace = "namespace";
constexpr const char* kLocalNamespace = "local-namespace";
constexpr const char* kDescription = "description";
constexpr const char* kCaption = "caption";
constexpr const char* kStoragePath = "storage-path";
constexpr const char* kExportFormat = "export-format";
constexpr const char* kExportPath = "export-path";
constexpr const char* kRootExportPath = "root-export-path";
constexpr const char* kUuid = "uuid";
constexpr const char* kUid = "uid";
constexpr const char* kClass = "class";
constexpr const char* kType = "type";
constexpr const char* kContainer = "container";
constexpr const char* kSize = "size";
constexpr const char* kScale = "scale";
constexpr const char* kDefault = "default";
constexpr const char* kEnumValues = "enum-values";
constexpr const char* kRequired = "required";
constexpr const char* kUnique = "unique";
constexpr const char* kPrimary = "primary";
constexpr const char* kUnsigned = "unsigned";
constexpr const char* kAutoIncrement = "auto-increment";
constexpr const char* kOrder = "order";
constexpr const char* kDiscriminatorField = "discriminator-field";
constexpr const char* kDiscriminatorValue = "discriminator-value";
constexpr const char* kDiscriminatorValueBase = "discriminator-value-base";
constexpr const char* kFrom = "from";
constexpr const char* kTo = "to";
constexpr const char* kOwnerAlias = "owner-alias";
constexpr const char* kInverseAlias = "inverse-alias";
constexpr const char* kManyOwner = "many-owner";
constexpr const char* kManyInverse = "many-inverse";
constexpr const char* kParentRequired = "parent-required";
constexpr const char* kIdField = "id-field";
constexpr const char* kTypeField = "type-field";
constexpr const char* kId = "id";
constexpr const char* kMany = "many";
constexpr const char* kMnEntity = "mn-entity";
constexpr const char* kOwningSide = "owning-side";
constexpr const char* kAlias = "alias";
constexpr const char* kDerivedFrom = "derived-from";
} // namespace Attribute

// Value forms when writing: null means absent, "(NULL)" is null, yes-flags are written only as
// "true", tri-state booleans only when set, integers as decimal text.
bool IsNullValue(const XString& value);
// Writes the text unless it is null (or "(NULL)"); an empty text is an empty attribute.
void WriteText(Velkor::CXmlElement& element, const char* name, const XString& value);
// As WriteText, but an empty text is left out too.
void WriteTextUnlessEmpty(Velkor::CXmlElement& element, const char* name, const XString& value);
// "true" when the flag is true; nothing for false or null.
void WriteYesFlag(Velkor::CXmlElement& element, const char* name, const Velkor::CBool& value);
// "true" or "false", always written.
void WriteBoolean(Velkor::CXmlElement& element, const char* name, bool value);
// "true" or "false" when set; nothing when null.
void WriteTriState(Velkor::CXmlElement& element, const char* name, const Velkor::CBool& value);
// Decimal text; nothing for the null integer.
void WriteInteger(Velkor::CXmlElement& element, const char* name, long value);

// Value forms when reading: an absent attribute and "(NULL)" read as the null string, an empty
// one as the empty text.
XString ReadText(Velkor::CXmlElement& element, const char* name);
// "true" (and the other true words) gives true, "false" false, absent or null gives null.
Velkor::CBool ReadTriState(Velkor::CXmlElement& element, const char* name);
// A yes-flag: true only for a true text; absent gives false.
bool ReadYesFlag(Velkor::CXmlElement& element, const char* name);
// Decimal text; absent or null gives the null integer.
long ReadInteger(Velkor::CXmlElement& element, const char* name);

// True when the path lies inside the folder by path elements, links followed as far as the
// path exists (module files of a project stay inside the project file's folder).
bool LiesInsideFolder(const Velkor::CFilePath& folder, const Velkor::CFilePath& path);
} // namespace ProjectDocument
} // namespace XmlSerialization
