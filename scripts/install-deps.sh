#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the tool need.
# One list for the whole system: later work only adds to it.
set -euo pipefail
export DEBIAN_FRONTEND=noninteractive

PACKAGES=(
  # toolchain
  build-essential g++ cmake ninja-build pkg-config ccache git clang libclang-rt-14-dev clang-format lld
  # llvm-symbolizer (/usr/lib/llvm-14/bin), which the sanitizer reports need for function names
  llvm-14
  # Qt 5
  qtbase5-dev qtbase5-dev-tools libqt5svg5-dev qtscript5-dev qttools5-dev qttools5-dev-tools
  # Boost
  libboost-dev libboost-filesystem-dev libboost-system-dev libboost-thread-dev libboost-regex-dev
  libboost-date-time-dev libboost-chrono-dev libboost-iostreams-dev libboost-container-dev
  # XML, databases, compression, crypto, network
  libxml2-dev libxslt1-dev libsqlite3-dev sqlite3 libmariadb-dev libpq-dev
  zlib1g-dev libpng-dev libjpeg62-turbo-dev libcrypto++-dev libsnappy-dev libminizip-dev libcurl4-openssl-dev libssl-dev libcpp-httplib-dev ca-certificates jq
  # text and data libraries
  libmd4c-dev libmd4c-html0-dev libyaml-cpp-dev libfmt-dev nlohmann-json3-dev rapidjson-dev
  libloki-dev libutfcpp-dev
  # tests
  libgtest-dev libgmock-dev googletest
  # the client-library check hides a library in a mount namespace of its run (unshare, mount)
  util-linux mount
  # fonts and locales
  fonts-dejavu-core fonts-dejavu-extra fonts-liberation2 fonts-droid-fallback fontconfig locales
  # renames the property browser's test fonts
  python3-fonttools
  # tools the tests compare against
  nodejs python3 python3-yaml xsltproc libxml2-utils unzip zip poppler-utils imagemagick
  # the install check renders the manual page; the package's dependencies come from dpkg-shlibdeps
  man-db dpkg-dev
  # reads the export banners' text back (OCR)
  tesseract-ocr tesseract-ocr-eng
  # the export benchmark's peers (dot, and postgresql_autodoc for the real schemas) and the large-image checks
  graphviz python3-pil postgresql-autodoc
  # the PDF reader of the readability test and benchmark
  python3-fitz
  php-cli php-doctrine-inflector openssl
  # PHP libraries whose sources the PHP parser is checked against
  php-doctrine-orm php-doctrine-annotations php-laravel-framework
  # PHP libraries and database drivers the configuration data is checked against
  php-doctrine-dbal php-illuminate-database php-sqlite3 php-mysql php-pgsql
  # the YAML mapping driver of the Doctrine ORM checks
  php-symfony-yaml
  # database servers for the connection tests
  mariadb-server postgresql
  # profilers (the start-up checks run the tool under valgrind) and the benchmarks' peer
  valgrind linux-perf heaptrack graphviz
  # the debugger the run of the documented road goes through (scripts/road-check.py --run)
  gdb
)

if [ "${VK_SKIP_APT_UPDATE:-0}" != "1" ]; then
  apt-get update
fi
# Every Symfony and Illuminate component Debian ships: the PHP parser is checked against their sources.
mapfile -t PHP_COMPONENTS < <(apt-cache search --names-only '^php-(symfony|illuminate)-' | awk '{print $1}' | sort)
apt-get install -y --no-install-recommends "${PACKAGES[@]}" "${PHP_COMPONENTS[@]}"

# en_US.UTF-8 for the tool's locale
if ! locale -a 2>/dev/null | grep -qi '^en_US\.utf-\?8$'; then
  sed -i 's/^# *en_US.UTF-8 UTF-8/en_US.UTF-8 UTF-8/' /etc/locale.gen || true
  grep -q '^en_US.UTF-8 UTF-8' /etc/locale.gen || echo 'en_US.UTF-8 UTF-8' >> /etc/locale.gen
  locale-gen || true
fi
