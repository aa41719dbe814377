#!/usr/bin/env python3
"""The Doctrine2 import of Doctrine ORM's own test models (corpus/doctrine-orm-2.20 and -3.3, copied
from the shared corpus) against what Debian's Doctrine ORM reads from the same folders through its
metadata factory (doctrine2Oracle.php --tolerant: each class on its own, so that the classes Doctrine
refuses do not stop the others).

Per folder and mapping form:
- the whole folder imports with status 0, each mapping file that Doctrine's validation refuses on
  purpose told as a warning naming it; each refused file, imported alone, ends the import with an
  error naming the file; the folder less those files is imported as a user runs it (`vantor
  -import-project DIR -orm doctrine2 -export-image DIR.pdf`): status 0 and every entity of the
  saved project in the PDF's text;
- the project a session imports and saves, read into the shape of Doctrine's metadata
  (doctrine2Saved.py), equals Doctrine's metadata class by class: table, fields with type, length,
  precision, scale, nullable and unique, keys, associations with their owning side, join columns
  and onDelete, join tables, embeddables, the inheritance with its discriminator column and map.
A class that differs passes only when its source uses a form that docs/import-doctrine2.md lists
among what the import leaves out (the section "Left out on Doctrine's own test models", one key in
backquotes per form), or when doctrine2CorpusKnown.txt names the class with such a key; the check
prints, per folder and form, the classes matched out of the classes Doctrine reads and the differing
classes per key, and fails on any other difference and on a class of the list that matches.

Elcodi's bundles (corpus/doctrine-elcodi) are held to Doctrine's YAML driver over the mapping files
their Configuration classes register, one per class, with Doctrine's ResolveTargetEntityListener
given the interface-to-class map their defaults make (ELCODI_TARGETS); every class must match.

Doctrine 3.3's models are read by Debian's Doctrine 2.14, whose attribute driver reads the attributes
they use; the classes it cannot load (an interface or a method of Doctrine 3 only) are refused by it
and left out of the comparison.

Usage: doctrine2CorpusCheck.py VANTOR VANTOR_GFS SAVER CORPUS DOC KNOWN
"""
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
from collections import Counter
from pathlib import Path

import doctrine2Saved
from toolCopy import ToolFolder

HERE = Path(__file__).resolve().parent
MODELS = "tests/Tests/Models"
MAPPING = "tests/Tests/ORM/Mapping"
# folder, form label, mapping files' folder (None: the classes map themselves), Doctrine's forms (the
# models carry annotations and attributes: a class carrying both is compared with the annotation
# driver's reading; a class that only its static loadMetadata maps, with the StaticPHPDriver's). The classes' folder is imported too: a mapping file maps a class that PHP
# declares there, with its parent, and names classes that the models map in their own form (only the
# classes the mapping files map are compared then).
RUNS = [
    ("doctrine-orm-2.20", "annotations and attributes", None, ["annotations", "attributes", "staticphp"]),
    ("doctrine-orm-2.20", "xml", MAPPING + "/xml", ["xml"]),
    ("doctrine-orm-2.20", "yaml", MAPPING + "/yaml", ["yaml"]),
    ("doctrine-orm-3.3", "attributes", None, ["attributes", "staticphp"]),
    ("doctrine-orm-3.3", "xml", MAPPING + "/xml", ["xml"]),
    ("doctrine-orm-2.20", "php", MAPPING + "/php", ["php"]),
    ("doctrine-orm-3.3", "php", MAPPING + "/php", ["php"]),
    # The models that declare a static loadMetadata with their doc blocks and attributes taken out:
    # only that method maps them, for the import and for Doctrine's StaticPHPDriver alike (the other
    # models keep their annotations: the import maps them, Doctrine's driver of this run does not).
    ("doctrine-orm-2.20", "static", None, ["staticphp"]),
    ("doctrine-orm-3.3", "static", None, ["staticphp"]),
]
# Mapping files that Doctrine's validation refuses on purpose, with what the import says of each.
REFUSED = {
    "Doctrine.Tests.Models.Generic.BooleanModel": "names a class that PHP reserves",
    "Doctrine.Tests.ORM.Mapping.UserIncorrectAttributes": "has a field without a name",
    "Doctrine.Tests.ORM.Mapping.UserMissingAttributes": "has a field without a name",
}


def MappingStem(path):
    """The class a mapping file maps, with "." for "\\": its name less the extension (".dcm.xml",
    ".orm.yml", ".php")."""
    return path.name[:-4] if path.suffix == ".php" else path.name.rsplit(".", 2)[0]


def WithoutMappingMarks(text):
    """The PHP text less its doc blocks and attributes, every line kept (blanked)."""
    blank = lambda part: re.sub(r"[^\n]", " ", part)
    text = re.sub(r"/\*\*.*?\*/", lambda m: blank(m.group(0)), text, flags=re.S)
    result, at = [], 0
    while True:
        start = text.find("#[", at)
        if start < 0:
            return "".join(result) + text[at:]
        depth, end = 0, start + 1
        while end < len(text):
            depth += {"[": 1, "]": -1}.get(text[end], 0)
            end += 1
            if depth == 0:
                break
        result.append(text[at:start] + blank(text[start:end]))
        at = end


def Fail(failures, text):
    failures.append(text)
    print(f"FAIL: {text}")


def FailDiffering(failures, where, cls, doctrine, ours):
    """A failure listing every key whose value Doctrine reads for the class and the saved project
    (ours, None when it has no class) differ in, with both values."""
    ours = ours or {}
    differing = sorted(k for k in set(doctrine) | set(ours) if doctrine.get(k) != ours.get(k))
    Fail(failures, f"{where}: [{cls}] differs in {differing}\n"
                   + "".join(f"  {k}:\n    Doctrine: {json.dumps(doctrine.get(k), sort_keys=True)}\n"
                             f"    saved:    {json.dumps(ours.get(k), sort_keys=True)}\n" for k in differing))


def ListedKeys(doc):
    """The keys of the doc's section on Doctrine's own test models."""
    text = Path(doc).read_text()
    section = text.split("## Left out on Doctrine's own test models", 1)
    if len(section) < 2:
        raise SystemExit(f"{doc} has no section \"Left out on Doctrine's own test models\"")
    section = section[1].split("\n## ", 1)[0]
    return set(re.findall(r"^- `([a-z-]+)`", section, re.M))


def Oracle(form, mapping, classPaths):
    run = subprocess.run(["php", str(HERE / "doctrine2Oracle.php"), "--tolerant", form, str(mapping)]
                         + [str(p) for p in classPaths], capture_output=True, text=True, timeout=300)
    if run.returncode != 0:
        raise SystemExit(f"Doctrine's {form} driver failed over {mapping}: {run.stderr[-2000:]}{run.stdout[-2000:]}")
    return json.loads(run.stdout)


def Unquoted(name):
    return name.replace("`", "") if name else name


def Normalised(saved):
    """The saved classes with names as Doctrine keeps them: quoted names without their quotes."""
    for cls in saved.values():
        cls["table"] = Unquoted(cls["table"])
        for field in cls["fields"].values():
            field["column"] = Unquoted(field["column"])
        for association in cls["associations"].values():
            for column in association["joinColumns"]:
                column["name"], column["referencedColumnName"] = Unquoted(column["name"]), Unquoted(column["referencedColumnName"])
            if association["joinTable"]:
                table = association["joinTable"]
                table["name"] = Unquoted(table["name"])
                for side in ("joinColumns", "inverseJoinColumns"):
                    for column in table[side]:
                        column["name"] = Unquoted(column["name"])
                        column["referencedColumnName"] = Unquoted(column["referencedColumnName"])
        if cls["discriminatorColumn"]:
            cls["discriminatorColumn"] = Unquoted(cls["discriminatorColumn"])
    return saved


def DoctrineClasses(dump):
    """Doctrine's classes with the schema before the table, as the mapping writes it."""
    classes = {}
    for name, cls in dump["classes"].items():
        cls = dict(cls)
        schema = cls.pop("schema", None)
        if schema and cls["table"]:
            cls["table"] = f"{schema}.{cls['table']}"
        # A discriminator value written as a number is text in the saved project, as in the database.
        if cls["discriminatorValue"] is not None:
            cls["discriminatorValue"] = str(cls["discriminatorValue"])
        if isinstance(cls["discriminatorMap"], (dict, list)):
            entries = cls["discriminatorMap"].items() if isinstance(cls["discriminatorMap"], dict) else enumerate(cls["discriminatorMap"])
            cls["discriminatorMap"] = {str(value): target for value, target in entries}
        classes[name] = cls
    return classes


class Sources:
    """Each class's source text: its PHP file for the PHP forms, its mapping file for XML and YAML."""

    def __init__(self, folder, mappingFolder):
        self.php = {}
        for path in sorted(folder.rglob("*.php")):
            text = path.read_text(errors="replace")
            namespace = re.search(r"^namespace\s+([^;{\s]+)\s*[;{]", text, re.M)
            prefix = namespace.group(1) + "\\" if namespace else ""
            for name in re.findall(r"^\s*(?:(?:abstract|final|readonly)\s+)*(?:class|trait|interface|enum)\s+(\w+)", text, re.M):
                self.php.setdefault(prefix + name, text)
        self.mapping = {}
        for path in sorted(mappingFolder.glob("*.*.*")) if mappingFolder else ():
            self.mapping[MappingStem(path).replace(".", "\\")] = path.read_text(errors="replace")

    def Text(self, name):
        return self.mapping.get(name, "") + self.php.get(name, "")

    def Parents(self, name):
        """The class and its project ancestors, by the extends clause of their PHP declarations."""
        names = []
        while name and name not in names:
            names.append(name)
            text = self.php.get(name, "")
            short = name.rsplit("\\", 1)[-1]
            found = re.search(r"\bclass\s+" + re.escape(short) + r"\s+extends\s+\\?([\w\\]+)", text)
            if not found:
                break
            parent = found.group(1)
            namespace = name.rsplit("\\", 1)[0]
            imported = re.search(r"^use\s+([\w\\]+\\" + re.escape(parent.split("\\")[0]) + r")\s*;", text, re.M)
            name = imported.group(1) + parent[len(parent.split("\\")[0]):] if imported else f"{namespace}\\{parent}"
        return names


# What the import leaves out, found in a class's source (or its ancestors'): the doc's keys, each
# with a test of the text (none now: the overrides that were one are applied).
FORMS = []


def Explain(sources, name, others):
    """The doc's keys that explain a difference of the class: forms of its own source, its
    ancestors' and those of the classes its associations name."""
    keys = set()
    for related in [name] + others:
        for cls in sources.Parents(related):
            text = sources.Text(cls)
            keys |= {key for key, found in FORMS if found(text)}
    return keys


def Related(doctrine, saved):
    names = set()
    for side in (doctrine, saved):
        for association in ((side or {}).get("associations") or {}).values():
            names.add(association["target"])
        for target in ((side or {}).get("embedded") or {}).values():
            names.add(target)
        if side and side.get("parent"):
            names.add(side["parent"])
    return sorted(names)


# Real applications of the shared corpus (read where it stands, skipped without it) whose targets
# name interfaces and whose resources make mapped superclasses entities: Doctrine reads their
# mapping files (gathered into one folder named by class, as Doctrine's file locator wants them)
# with its ResolveTargetEntityListener given the one mapped entity implementing each target, the
# resource models (the classes of corpusClasses/NAME.txt that the mapping files map as mapped
# superclasses) made entities, and stand-ins for the classes of packages the folder lacks.
SHARED_RUNS = [("doctrine-sulu-2.6", "xml"), ("doctrine-sylius", "xml")]


# Elcodi's bundles (corpus/doctrine-elcodi): every association names an interface, which
# CoreBundle/DependencyInjection/Abstracts/AbstractExtension.php:308 (overrideEntities) hands to
# Doctrine's resolve_target_entities from each extension's getEntitiesOverrides() (interface =>
# elcodi.entity.*.class), a parameter the extension sets from the class its bundle's Configuration
# gives by default (addMappingNode). That configuration, per interface: the extension's line of the
# interface (src/Elcodi/Bundle/BUNDLE/DependencyInjection/) and the Configuration's line of the class.
ELCODI = "doctrine-elcodi"
ELCODI_TARGETS = {
    # AttributeBundle: ElcodiAttributeExtension.php:121, Configuration.php:41
    "Elcodi\\Component\\Attribute\\Entity\\Interfaces\\AttributeInterface": "Elcodi\\Component\\Attribute\\Entity\\Attribute",
    # AttributeBundle: ElcodiAttributeExtension.php:122, Configuration.php:48
    "Elcodi\\Component\\Attribute\\Entity\\Interfaces\\ValueInterface": "Elcodi\\Component\\Attribute\\Entity\\Value",
    # BannerBundle: ElcodiBannerExtension.php:122, Configuration.php:42
    "Elcodi\\Component\\Banner\\Entity\\Interfaces\\BannerInterface": "Elcodi\\Component\\Banner\\Entity\\Banner",
    # BannerBundle: ElcodiBannerExtension.php:123, Configuration.php:50
    "Elcodi\\Component\\Banner\\Entity\\Interfaces\\BannerZoneInterface": "Elcodi\\Component\\Banner\\Entity\\BannerZone",
    # CartBundle: ElcodiCartExtension.php:148, Configuration.php:41
    "Elcodi\\Component\\Cart\\Entity\\Interfaces\\CartInterface": "Elcodi\\Component\\Cart\\Entity\\Cart",
    # CartBundle: ElcodiCartExtension.php:149, Configuration.php:48
    "Elcodi\\Component\\Cart\\Entity\\Interfaces\\OrderInterface": "Elcodi\\Component\\Cart\\Entity\\Order",
    # CartBundle: ElcodiCartExtension.php:150, Configuration.php:55
    "Elcodi\\Component\\Cart\\Entity\\Interfaces\\CartLineInterface": "Elcodi\\Component\\Cart\\Entity\\CartLine",
    # CartBundle: ElcodiCartExtension.php:151, Configuration.php:62
    "Elcodi\\Component\\Cart\\Entity\\Interfaces\\OrderLineInterface": "Elcodi\\Component\\Cart\\Entity\\OrderLine",
    # CartCouponBundle: ElcodiCartCouponExtension.php:133, Configuration.php:41
    "Elcodi\\Component\\CartCoupon\\Entity\\Interfaces\\CartCouponInterface": "Elcodi\\Component\\CartCoupon\\Entity\\CartCoupon",
    # CartCouponBundle: ElcodiCartCouponExtension.php:134, Configuration.php:48
    "Elcodi\\Component\\CartCoupon\\Entity\\Interfaces\\OrderCouponInterface": "Elcodi\\Component\\CartCoupon\\Entity\\OrderCoupon",
    # CommentBundle: ElcodiCommentExtension.php:127, Configuration.php:41
    "Elcodi\\Component\\Comment\\Entity\\Interfaces\\CommentInterface": "Elcodi\\Component\\Comment\\Entity\\Comment",
    # CommentBundle: ElcodiCommentExtension.php:128, Configuration.php:48
    "Elcodi\\Component\\Comment\\Entity\\Interfaces\\VoteInterface": "Elcodi\\Component\\Comment\\Entity\\Vote",
    # CouponBundle: ElcodiCouponExtension.php:119, Configuration.php:41
    "Elcodi\\Component\\Coupon\\Entity\\Interfaces\\CouponInterface": "Elcodi\\Component\\Coupon\\Entity\\Coupon",
    # CurrencyBundle: ElcodiCurrencyExtension.php:133, Configuration.php:41
    "Elcodi\\Component\\Currency\\Entity\\Interfaces\\CurrencyInterface": "Elcodi\\Component\\Currency\\Entity\\Currency",
    # EntityTranslatorBundle: ElcodiEntityTranslatorExtension.php:121, Configuration.php:44
    "Elcodi\\Component\\EntityTranslator\\Entity\\Interfaces\\EntityTranslationInterface": "Elcodi\\Component\\EntityTranslator\\Entity\\EntityTranslation",
    # GeoBundle: ElcodiGeoExtension.php:132, Configuration.php:43
    "Elcodi\\Component\\Geo\\Entity\\Interfaces\\AddressInterface": "Elcodi\\Component\\Geo\\Entity\\Address",
    # GeoBundle: ElcodiGeoExtension.php:133, Configuration.php:50
    "Elcodi\\Component\\Geo\\Entity\\Interfaces\\LocationInterface": "Elcodi\\Component\\Geo\\Entity\\Location",
    # LanguageBundle: ElcodiLanguageExtension.php:117, Configuration.php:41
    "Elcodi\\Component\\Language\\Entity\\Interfaces\\LanguageInterface": "Elcodi\\Component\\Language\\Entity\\Language",
    # MediaBundle: ElcodiMediaExtension.php:160, Configuration.php:41
    "Elcodi\\Component\\Media\\Entity\\Interfaces\\ImageInterface": "Elcodi\\Component\\Media\\Entity\\Image",
    # MenuBundle: ElcodiMenuExtension.php:126, Configuration.php:48
    "Elcodi\\Component\\Menu\\Entity\\Menu\\Interfaces\\NodeInterface": "Elcodi\\Component\\Menu\\Entity\\Menu\\Node",
    # MenuBundle: ElcodiMenuExtension.php:127, Configuration.php:41
    "Elcodi\\Component\\Menu\\Entity\\Menu\\Interfaces\\MenuInterface": "Elcodi\\Component\\Menu\\Entity\\Menu\\Menu",
    # MetricBundle: ElcodiMetricExtension.php:123, Configuration.php:41
    "Elcodi\\Component\\Metric\\Core\\Entity\\Interfaces\\EntryInterface": "Elcodi\\Component\\Metric\\Core\\Entity\\Entry",
    # NewsletterBundle: ElcodiNewsletterExtension.php:113, Configuration.php:42
    "Elcodi\\Component\\Newsletter\\Entity\\Interfaces\\NewsletterSubscriptionInterface": "Elcodi\\Component\\Newsletter\\Entity\\NewsletterSubscription",
    # PageBundle: ElcodiPageExtension.php:129, Configuration.php:46
    "Elcodi\\Component\\Page\\Entity\\Interfaces\\PageInterface": "Elcodi\\Component\\Page\\Entity\\Page",
    # ProductBundle: ElcodiProductExtension.php:154, Configuration.php:41
    "Elcodi\\Component\\Product\\Entity\\Interfaces\\PurchasableInterface": "Elcodi\\Component\\Product\\Entity\\Purchasable",
    # ProductBundle: ElcodiProductExtension.php:155, Configuration.php:48
    "Elcodi\\Component\\Product\\Entity\\Interfaces\\ProductInterface": "Elcodi\\Component\\Product\\Entity\\Product",
    # ProductBundle: ElcodiProductExtension.php:156, Configuration.php:55
    "Elcodi\\Component\\Product\\Entity\\Interfaces\\VariantInterface": "Elcodi\\Component\\Product\\Entity\\Variant",
    # ProductBundle: ElcodiProductExtension.php:157, Configuration.php:62
    "Elcodi\\Component\\Product\\Entity\\Interfaces\\PackInterface": "Elcodi\\Component\\Product\\Entity\\Pack",
    # ProductBundle: ElcodiProductExtension.php:158, Configuration.php:76
    "Elcodi\\Component\\Product\\Entity\\Interfaces\\ManufacturerInterface": "Elcodi\\Component\\Product\\Entity\\Manufacturer",
    # ProductBundle: ElcodiProductExtension.php:159, Configuration.php:69
    "Elcodi\\Component\\Product\\Entity\\Interfaces\\CategoryInterface": "Elcodi\\Component\\Product\\Entity\\Category",
    # RuleBundle: ElcodiRuleExtension.php:112, Configuration.php:41
    "Elcodi\\Component\\Rule\\Entity\\Interfaces\\RuleInterface": "Elcodi\\Component\\Rule\\Entity\\Rule",
    # StateTransitionMachineBundle: ElcodiStateTransitionMachineExtension.php:111, Configuration.php:38
    "Elcodi\\Component\\StateTransitionMachine\\Entity\\Interfaces\\StateLineInterface": "Elcodi\\Component\\StateTransitionMachine\\Entity\\StateLine",
    # StoreBundle: ElcodiStoreExtension.php:112, Configuration.php:41
    "Elcodi\\Component\\Store\\Entity\\Interfaces\\StoreInterface": "Elcodi\\Component\\Store\\Entity\\Store",
    # TaxBundle: ElcodiTaxExtension.php:110, Configuration.php:41
    "Elcodi\\Component\\Tax\\Entity\\Interfaces\\TaxInterface": "Elcodi\\Component\\Tax\\Entity\\Tax",
    # UserBundle: ElcodiUserExtension.php:125, Configuration.php:55
    "Elcodi\\Component\\User\\Entity\\Interfaces\\CustomerInterface": "Elcodi\\Component\\User\\Entity\\Customer",
    # UserBundle: ElcodiUserExtension.php:126, Configuration.php:48
    "Elcodi\\Component\\User\\Entity\\Interfaces\\AdminUserInterface": "Elcodi\\Component\\User\\Entity\\AdminUser",
    # ZoneBundle: ElcodiZoneExtension.php:117, Configuration.php:41
    "Elcodi\\Component\\Zone\\Entity\\Interfaces\\ZoneInterface": "Elcodi\\Component\\Zone\\Entity\\Zone",
}


def BundleMappingFiles(project):
    """Each class with its mapping file, as the bundles' Configuration registers them by default
    (addMappingNode(NODE, CLASS, '@ElcodiXBundle/Resources/config/doctrine/FILE', ...)), one file
    per class: a folder read as a namespace would miss MenuNode.orm.yml, which maps Menu\\Node, and
    UserBundle's AbstractUser.orm.yml, which maps Entity\\Abstracts\\AbstractUser."""
    files = {}
    bundles = project / "src/Elcodi/Bundle"
    for configuration in sorted(bundles.glob("*/DependencyInjection/Configuration.php")):
        text = configuration.read_text()
        for node in re.finditer(r"addMappingNode\(\s*'\w+',\s*'([\w\\]+)',\s*'@Elcodi(\w+Bundle)/([^']+)'", text):
            files[node.group(1)] = bundles / node.group(2) / node.group(3)
    return files


def ElcodiRun(env, saver, root, corpus, listed, known, failures):
    """Elcodi's import against Doctrine's YAML driver over the files its bundles register, with
    Doctrine's ResolveTargetEntityListener given the bundles' default classes. Doctrine must read
    every class: the one whose source the folder lacks (Metric's Entry) maps as a stand-in."""
    project = root / "projects" / ELCODI
    shutil.copytree(corpus / ELCODI, project)
    files = BundleMappingFiles(project)
    listing = root / "work" / f"{ELCODI}-files.txt"
    listing.write_text("".join(f"{cls} {path}\n" for cls, path in sorted(files.items())))
    resolve = root / "work" / f"{ELCODI}-resolve.json"
    # YAML is a superset of JSON: the configuration Doctrine's bundle would read.
    resolve.write_text(json.dumps({"doctrine": {"orm": {"resolve_target_entities": ELCODI_TARGETS}}}))
    run = subprocess.run(["php", str(HERE / "doctrine2Oracle.php"), "--tolerant", "--stub-missing", "--stub-properties",
                          "--mapping-files", str(listing), "--resolve-config", str(resolve), "yaml",
                          str(project / "src/Elcodi/Component")],
                         capture_output=True, text=True, timeout=300, cwd=project)
    if run.returncode != 0:
        Fail(failures, f"{ELCODI}: Doctrine's yaml driver failed: {run.stderr[-2000:]}")
        return
    dump = json.loads(run.stdout)
    for cls, why in sorted((dump["refused"] or {}).items()):
        Fail(failures, f"{ELCODI}: Doctrine refuses [{cls}]: {why}")
    saved = SavedApplication(env, saver, project, root / "work" / f"{ELCODI}.maroka")
    if saved is None:
        Fail(failures, f"{ELCODI}: the import could not be saved")
        return
    for cls in sorted(set(saved) - set(dump["classes"] or {})):
        Fail(failures, f"{ELCODI}: [{cls}] is imported, Doctrine reads no such class")
    CompareApplication(f"{ELCODI} yaml", dump, saved, Sources(project, None), listed, known, failures)


def SharedCorpus():
    for candidate in (os.environ.get("VK_CORPUS"), HERE.parents[3] / "shared" / "corpus", HERE.parents[4] / "shared" / "corpus"):
        if candidate and Path(candidate).is_dir():
            return Path(candidate).resolve()
    return None


def GatherMappings(project, form, folder):
    """The folder's mapping files of the form, named by the class each maps; the classes mapped as
    mapped superclasses."""
    superclasses = set()
    folder.mkdir()
    pattern = "*.orm.yml" if form == "yaml" else "*.orm.xml"
    for path in sorted(project.rglob(pattern)):
        text = path.read_text(errors="replace")
        if form == "yaml":
            found = re.search(r"^([\w\\]+):\s*$", text, re.M)
            name = found.group(1) if found else None
            if name and re.search(r"^\s+type:\s*mappedSuperclass", text, re.M):
                superclasses.add(name)
        else:
            found = re.search(r"<(entity|mapped-superclass|embeddable)\s[^>]*name=\"([^\"]+)\"", text)
            name = found.group(2) if found else None
            if found and found.group(1) == "mapped-superclass":
                superclasses.add(name)
        if name:
            shutil.copy(path, folder / (name.lstrip("\\").replace("\\", ".") + path.name[path.name.index(".orm."):]))
    return superclasses


def AssociationsExplainedByRefusedTargets(doctrine, ours, readable):
    """Whether the class differs only in associations whose target Doctrine left unresolved (an
    interface) because the class standing for it is one Doctrine refuses or cannot load, where the
    import resolved it or left it out with its warning."""
    if ours is None:
        return False
    for key in set(doctrine) | set(ours):
        if key not in ("associations", "fields") and doctrine.get(key) != ours.get(key):
            return False
    if doctrine["fields"] != ours["fields"]:
        return False
    for name in set(doctrine["associations"]) | set(ours["associations"]):
        theirs, mine = doctrine["associations"].get(name), ours["associations"].get(name)
        if theirs == mine:
            continue
        if theirs is None or theirs["target"] in readable:
            return False
        if mine is not None and (mine["target"] in readable or dict(mine, target=None) != dict(theirs, target=None)):
            return False
    return True


def SharedRuns(vantor, env, saver, root, listed, failures):
    corpus = SharedCorpus()
    if corpus is None:
        print("no shared corpus: its applications are not compared")
        return
    for folder, form in SHARED_RUNS:
        source = corpus / folder
        if not source.is_dir():
            print(f"{folder}: not in the shared corpus")
            continue
        project = root / "projects" / folder
        shutil.copytree(source, project, symlinks=True)
        mappings = root / "work" / f"{folder}-mappings"
        superclasses = GatherMappings(project, form, mappings)
        table = HERE / "corpusClasses" / f"{folder}.txt"
        models = [row.split()[1] for row in table.read_text().splitlines() if row.startswith("class ")]
        entities = root / "work" / f"{folder}-entities.txt"
        entities.write_text("".join(f"{m}\n" for m in models if m in superclasses))
        run = subprocess.run(["php", str(HERE / "doctrine2Oracle.php"), "--tolerant", "--stub-missing", "--resolve-implementers",
                              "--entities", str(entities), form, str(mappings), str(project)],
                             capture_output=True, text=True, timeout=300, cwd=project)
        if run.returncode != 0:
            Fail(failures, f"{folder}: Doctrine's {form} driver failed: {run.stderr[-2000:]}")
            continue
        dump = json.loads(run.stdout)
        saved = SavedApplication(env, saver, project, root / "work" / f"{folder}.maroka")
        if saved is None:
            Fail(failures, f"{folder}: the import could not be saved")
            continue
        CompareApplication(f"{folder} {form} (shared corpus)", dump, saved, Sources(project, None), listed, {}, failures)


def SavedApplication(env, saver, project, output):
    """The project a session imports from the folder and saves, in Doctrine's names; None when it
    could not be saved."""
    save = subprocess.run([saver, "--gtest_filter=DatabaseImportSave.TheNamedProjectFolderImportedAndItsProjectSaved"],
                          env=dict(env, VK_IMPORT_SAVE_ORM="Doctrine2", VK_IMPORT_SAVE_FOLDER=str(project),
                                   VK_IMPORT_SAVE_OUTPUT=str(output)), capture_output=True, text=True, timeout=300)
    if save.returncode != 0 or not output.exists():
        print(save.stdout[-2000:], save.stderr[-1000:])
        return None
    return Normalised(doctrine2Saved.SavedProject(output).Classes())


def CompareApplication(label, dump, saved, sources, listed, known, failures):
    """An application's saved classes against Doctrine's dump of them, class by class; known: the
    classes of doctrine2CorpusKnown.txt for this run, with their keys."""
    shaped = doctrine2Saved.DoctrineShape(DoctrineClasses(dump))
    for cls in shaped.values():
        for field in cls["fields"].values():
            if field["type"] != "decimal":
                field["precision"] = None
        for association in cls["associations"].values():
            if association["id"]:
                for column in association["joinColumns"]:
                    column["nullable"] = False
    readable = set(shaped)
    matched, explained = 0, Counter()
    for cls in sorted(shaped):
        ours = saved.get(cls)
        if ours == shaped[cls]:
            matched += 1
            if cls in known:
                Fail(failures, f"{label}: [{cls}] matches: the known list gives it ({known[cls]})")
            continue
        if AssociationsExplainedByRefusedTargets(shaped[cls], ours, readable):
            explained["refused-target"] += 1
            continue
        keys = Explain(sources, cls, Related(shaped[cls], ours)) & listed
        if cls in known:
            keys.add(known[cls])
        if keys:
            explained[" ".join(sorted(keys))] += 1
            continue
        FailDiffering(failures, label, cls, shaped[cls], ours)
    print(f"{label}: {matched} of {len(shaped)} classes Doctrine reads match"
          + "".join(f"; {count} differ through what the import leaves out ({key})" for key, count in sorted(explained.items()))
          + f"; {len(dump['refused'])} classes Doctrine refuses")


def Run(vantor, env, project, output):
    return subprocess.run([str(vantor), "-import-project", str(project), "-orm", "doctrine2", "-export-image", str(output)],
                          cwd=output.parent, env=env, capture_output=True, text=True, timeout=300)


def main():
    vantor, data, saver, corpus, doc, knownList = sys.argv[1:7]
    corpus = Path(corpus).resolve()
    listed = ListedKeys(doc)
    known = {}
    for line in Path(knownList).read_text().splitlines():
        row = line.split()
        if not row or row[0].startswith("#"):
            continue
        if len(row) != 4 or row[3] not in listed:
            raise SystemExit(f"{knownList}: [{line}] names no key of {doc}")
        known[tuple(row[:3])] = row[3]
    failures = []
    with tempfile.TemporaryDirectory() as root:
        root = Path(root)
        env = ToolFolder(root, vantor, data, "projects")
        vantor = root / "bin/vantor"
        for folder, label, mappingPath, forms in RUNS:
            name = f"{folder}-{label.split()[0]}"
            project = root / "projects" / name
            shutil.copytree(corpus / folder / MODELS, project / "Models")
            if label == "static":
                for path in (project / "Models").rglob("*.php"):
                    if "function loadMetadata" not in path.read_text(errors="surrogateescape"):
                        continue
                    path.chmod(0o644)
                    path.write_text(WithoutMappingMarks(path.read_text(errors="surrogateescape")), errors="surrogateescape")
            mappings = project / "mapping" if mappingPath else None
            if mappings:
                shutil.copytree(corpus / folder / mappingPath, mappings)
            # The whole folder imports: each mapping file Doctrine refuses on purpose is told as a
            # warning naming it and leaves its class out.
            refused = [p for p in sorted(mappings.glob("*.*.*")) if MappingStem(p) in REFUSED] if mappings else []
            if refused:
                run = Run(vantor, env, project, root / "work" / f"{name}-whole.pdf")
                said = run.stdout + run.stderr
                if run.returncode != 0:
                    Fail(failures, f"{folder} {label}: the whole folder: status {run.returncode}:\n{said[-1500:]}")
                for path in refused:
                    stem = MappingStem(path)
                    told = [line for line in said.splitlines() if line.startswith("Warning: ") and REFUSED[stem] in line
                            and str(path) in line and line.endswith(": the class is left out")]
                    if not told:
                        Fail(failures, f"{folder} {label}: the whole folder: no warning [{REFUSED[stem]}] naming {path}")
            # Each alone ends the import naming it.
            for path in sorted(mappings.glob("*.*.*")) if mappings else ():
                stem = MappingStem(path)
                if stem not in REFUSED:
                    continue
                alone = root / "projects" / f"{name}-{stem}"
                alone.mkdir()
                shutil.move(str(path), alone / path.name)
                run = Run(vantor, env, alone, root / "work" / f"{name}-{stem}.pdf")
                said = run.stdout + run.stderr
                if run.returncode == 0 or REFUSED[stem] not in said or str(alone / path.name) not in said:
                    Fail(failures, f"{folder} {label}: {path.name} alone: status {run.returncode}, no error "
                                   f"[{REFUSED[stem]}] naming the file:\n{said[-1500:]}")
            pdf = root / "work" / f"{name}.pdf"
            run = Run(vantor, env, project, pdf)
            if run.returncode != 0 or not pdf.exists():
                Fail(failures, f"{folder} {label}: status {run.returncode}:\n{(run.stdout + run.stderr)[-3000:]}")
                continue
            text = subprocess.run(["pdftotext", str(pdf), "-"], capture_output=True, text=True).stdout
            output = root / "work" / f"{name}.maroka"
            saved_env = dict(env, VK_IMPORT_SAVE_ORM="Doctrine2", VK_IMPORT_SAVE_FOLDER=str(project),
                             VK_IMPORT_SAVE_OUTPUT=str(output))
            save = subprocess.run([saver, "--gtest_filter=DatabaseImportSave.TheNamedProjectFolderImportedAndItsProjectSaved"],
                                  env=saved_env, capture_output=True, text=True, timeout=300)
            if save.returncode != 0 or not output.exists():
                Fail(failures, f"{folder} {label}: the import could not be saved:\n{save.stdout[-2000:]}{save.stderr[-1000:]}")
                continue
            project_doc = doctrine2Saved.SavedProject(output)
            for entity in project_doc.entities:
                short = entity.rsplit("\\", 1)[-1]
                if not re.search(r"(?<![\w\\])" + re.escape(short) + r"(?!\w)", text):
                    Fail(failures, f"{folder} {label}: entity {short} is not in the PDF")
            saved = Normalised(project_doc.Classes())
            sources = Sources(project / "Models", mappings)
            doctrine, refused = {}, {}
            for form in forms:
                dump = Oracle(form, mappings or project / "Models", [project / "Models"])
                for cls, value in DoctrineClasses(dump).items():
                    doctrine.setdefault(cls, value)
                refused.update(dump["refused"])
            shaped = doctrine2Saved.DoctrineShape(doctrine)
            # Doctrine's schema reads a precision of decimal fields only.
            for cls in shaped.values():
                for field in cls["fields"].values():
                    if field["type"] != "decimal":
                        field["precision"] = None
            # A join column of an identifier association is a key column, which Doctrine's schema
            # makes not null whatever its mapping says.
            for cls in shaped.values():
                for association in cls["associations"].values():
                    if association["id"]:
                        for column in association["joinColumns"]:
                            column["nullable"] = False
            matched, explained = 0, Counter()
            for cls in sorted(shaped):
                ours = saved.get(cls)
                listedKey = known.get((folder, label.split()[0], cls))
                if ours == shaped[cls]:
                    matched += 1
                    if listedKey:
                        Fail(failures, f"{folder} {label}: [{cls}] matches: {knownList} lists it ({listedKey})")
                    continue
                keys = Explain(sources, cls, Related(shaped[cls], ours)) & listed
                if listedKey:
                    keys.add(listedKey)
                if keys:
                    explained[" ".join(sorted(keys))] += 1
                    continue
                FailDiffering(failures, f"{folder} {label}", cls, shaped[cls], ours)
            # What the import maps that Doctrine reads as no class: classes Doctrine refuses.
            for cls in sorted(set(saved) - set(shaped)) if not mappings and label != "static" else ():
                if cls not in refused and not Explain(sources, cls, Related(None, saved[cls])) & listed:
                    Fail(failures, f"{folder} {label}: [{cls}] is imported, Doctrine reads no such class")
            print(f"{folder} {label}: {matched} of {len(shaped)} classes Doctrine reads match"
                  + "".join(f"; {count} differ through what the import leaves out ({key})" for key, count in sorted(explained.items()))
                  + f"; {len(refused)} classes Doctrine refuses")
        ElcodiRun(env, saver, root, corpus, listed, {cls: key for (folder, form, cls), key in known.items() if folder == ELCODI},
                  failures)
        SharedRuns(vantor, env, saver, root, listed, failures)
    if failures:
        print(f"{len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
