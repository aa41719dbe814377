#!/usr/bin/env bash
# Builds the object-graph module, the string kernel, the XML wrapper, the annotation and the
# ORM-attribute XSLT extensions, the generated model objects and the script host with its script
# objects (and the modules below them) with AddressSanitizer and UndefinedBehaviorSanitizer in
# their own build folder and runs their tests with leak
# detection: collected cycles, deletion chains, lists and keep-alive sets (cyclic model graphs
# among them) must leave nothing behind, and strings used at exit, namespaces and node handles
# of every kind must touch nothing freed. The diagram loads that delete boxes, rows and lines
# run as a slice of the diagram's tests; the rest of the diagram modules' tests run whole in the
# same folder without leak detection. They run whole again under GCC's dynamic-type check in a
# build folder of its own: it also reports a member call on an object whose own construction has
# not begun yet (a part calling back into the editor from a base-class constructor), which
# clang's runtime lets pass; that folder compiles only the diagram modules and links the
# libraries below them from the main build. The unit-task runner, the property
# browser, the application kit, the diagram widgets, the UI automation (its key events and
# pool threads), the datapack models and views (calculated columns resolved before any datapack
# among them) and the datapack property editor run whole under the first build.
set -euo pipefail
cd "$(dirname "$0")/.."

source scripts/asan-env.sh
BUILD_DIR="$VK_ASAN_BUILD_DIR"
TESTS="vkDataStructures vkString vkXmlManipulator vkProgramParser2XmlExtensions ormAttributes ormAttributeExtensionTransformation OrmModel vkQtScript vkQtScriptBindings"
DIAGRAM_SLICE="DiagramLoad.DeletedObjects*:DiagramLoad.AnEntityAdded*:DiagramAssociationLines.ReusedMoved*"
DIAGRAM_SLICE="$DIAGRAM_SLICE:DiagramRelationLines.SwappedEmbedded*:DiagramEveryKind.ASecondLoad*"

vk_asan_configure
# The check itself first: an unlisted leak fails, the suppressions match with and without symbols.
bash scripts/asan-selftest.sh "$BUILD_DIR"
DIAGRAM_TESTS="DiagramAreaArranger DiagramCore DiagramCoreManagers DiagramERD DiagramExtension diagramLogic"
targets=""
for t in $TESTS $DIAGRAM_TESTS; do targets="$targets ${t}_tests"; done
ninja ${VK_JOBS:+-j"$VK_JOBS"} -C "$BUILD_DIR" $targets vkProgramParser2_nesting_tests

regex="^($(echo $TESTS | tr ' ' '|'))\$"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:halt_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1:external_symbolizer_path=$VK_SYMBOLIZER}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$PWD/scripts/lsan-suppressions.txt}"
case ":$ASAN_OPTIONS:" in
  *:detect_leaks=1:*) ;;
  *) export ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=1" ;;
esac
# The diagram modules' tests whole, the slice aside, without leak detection. The diagram load tests
# run on one core for over a minute: beside the runs and builds below, their output shown after them.
diagram_asan="${ASAN_OPTIONS//detect_leaks=1/detect_leaks=0}"
whole_log="$BUILD_DIR/diagramLogic-whole.log"
(cd "$BUILD_DIR/Logic/diagramLogic" && ASAN_OPTIONS="$diagram_asan" QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 \
  exec ./diagramLogic_tests --gtest_filter="-$DIAGRAM_SLICE") >"$whole_log" 2>&1 &
whole_pid=$!
trap 'kill "$whole_pid" 2>/dev/null || true' EXIT
ctest --test-dir "$BUILD_DIR" -R "$regex" --output-on-failure -j"${VK_JOBS:-$(nproc)}"
# Runs a check of the Qt programs. A leak is suppressed when a frame of its stack matches a rule;
# the offscreen platform's allocations hold the matching frame only in the full stacks of
# fast_unwind_on_malloc=0, which cost ten times the run. The fast stacks' frames stand in the full
# stacks too (they stop where a library has no frame pointers), so a run that passes with them
# passes with full stacks; a run that fails is repeated with full stacks, and that run decides.
vk_qt_asan_run() {
  if QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 "$@"; then
    return 0
  fi
  echo "asan-check: failed with fast stacks; again with full stacks, which decide"
  ASAN_OPTIONS="$ASAN_OPTIONS:fast_unwind_on_malloc=0" QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 "$@"
}
# The Java parser and the template evaluator at their nesting bounds, and the parser helpers.
"$BUILD_DIR/vkLibraries/vkProgramParser2/vkProgramParser2_nesting_tests" \
  --gtest_filter='JavaParser.*:EvaluateTemplates.*:ParserUnitTestHelpers.*:AstUnitTestHelpers.*'
vk_qt_asan_run "$BUILD_DIR/Logic/diagramLogic/diagramLogic_tests" --gtest_filter="$DIAGRAM_SLICE"
ASAN_OPTIONS="$diagram_asan" QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 \
  ctest --test-dir "$BUILD_DIR" -R "^($(echo ${DIAGRAM_TESTS% diagramLogic} | tr ' ' '|'))\$" --output-on-failure -j"${VK_JOBS:-$(nproc)}"
# The unit-task runner, the property browser, the application kit, the diagram widgets, the UI
# automation, the datapack models and views and the datapack property editor whole.
QT_TESTS="vkUnitTask propertyBrowser vkAppComponents DiagramExtensionWidgets vkQtAutomation"
QT_TESTS="$QT_TESTS vkQtModelView4 vkQtModelViewWidgets vkQtPropertyEditor"
targets=""
for t in $QT_TESTS; do targets="$targets ${t}_tests"; done
ninja ${VK_JOBS:+-j"$VK_JOBS"} -C "$BUILD_DIR" $targets
vk_qt_asan_run ctest --test-dir "$BUILD_DIR" -R "^($(echo $QT_TESTS | tr ' ' '|'))\$" --output-on-failure

# The libraries below the diagram modules come from the main build: the archives the test
# programs link from it, brought up to date there first (the diagram modules compile only here).
if [ ! -f "$VK_UBSAN_LINKED_FROM/build.ninja" ]; then
  echo "asan-check: the dynamic-type check links the libraries of the main build $VK_UBSAN_LINKED_FROM," \
    "which is not configured: build it first (scripts/build.sh)" >&2
  exit 1
fi
vk_ubsan_configure
targets=""
for t in $VK_UBSAN_MODULES; do targets="$targets ${t}_tests"; done
# The manifest regenerated first when a CMakeLists.txt changed, so that the list is current.
ninja -C "$VK_UBSAN_BUILD_DIR" build.ninja
linked=$(ninja -C "$VK_UBSAN_BUILD_DIR" -t inputs $targets |
  awk -v from="$VK_UBSAN_LINKED_FROM/" 'index($0, from) == 1 && /\.a$/ { print substr($0, length(from) + 1) }')
if [ -z "$linked" ]; then
  echo "asan-check: $VK_UBSAN_BUILD_DIR links no archive of the main build $VK_UBSAN_LINKED_FROM" >&2
  exit 1
fi
ninja ${VK_JOBS:+-j"$VK_JOBS"} -C "$VK_UBSAN_LINKED_FROM" $linked
ninja ${VK_JOBS:+-j"$VK_JOBS"} -C "$VK_UBSAN_BUILD_DIR" $targets
UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 \
  ctest --test-dir "$VK_UBSAN_BUILD_DIR" -R "^($(echo $VK_UBSAN_MODULES | tr ' ' '|'))\$" --output-on-failure -j"${VK_JOBS:-$(nproc)}"

whole_rc=0
wait "$whole_pid" || whole_rc=$?
trap - EXIT
echo "asan-check: diagramLogic_tests whole, without leak detection (the slice aside):"
cat "$whole_log"
if [ "$whole_rc" != 0 ]; then
  echo "asan-check: diagramLogic_tests (whole, without leak detection) failed with status $whole_rc;" \
    "output above and in $whole_log" >&2
  exit 1
fi
