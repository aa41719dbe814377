#!/usr/bin/env bash
# Starts the database servers the connection tests use, MariaDB and PostgreSQL on 127.0.0.1,
# and creates one password login on each with a password made up for the first run, allowed to
# create databases and roles. The logins reach the tests through the file named by
# VK_DB_ENV_FILE (mode 0600, outside the clone), which scripts/test.sh reads before ctest:
#   VK_TEST_MYSQL_HOST VK_TEST_MYSQL_PORT VK_TEST_MYSQL_USER VK_TEST_MYSQL_PASSWORD
#   VK_TEST_PG_HOST VK_TEST_PG_PORT VK_TEST_PG_USER VK_TEST_PG_PASSWORD
# Debian's MariaDB root logs in only through the unix socket and PostgreSQL's postgres only by
# peer: this script uses them to create the logins, the tests never do.
set -euo pipefail

HOME_DIR="${HOME:-$(getent passwd "$(id -u)" | cut -d: -f6)}"
ENV_FILE="${VK_DB_ENV_FILE:-$HOME_DIR/.cache/vantor/test-db.env}"
MYSQL_USER=vantor_test
PG_USER=vantor_test
HOST=127.0.0.1

new_password() {
  od -An -N24 -tx1 /dev/urandom | tr -d ' \n'
}

# A second run keeps the passwords of the hand-over file it wrote before, so tests that run
# meanwhile keep their logins; the file is read only when it is the caller's own and 0600.
OLD_MYSQL_PASSWORD=
OLD_PG_PASSWORD=
if [ -f "$ENV_FILE" ] && [ -O "$ENV_FILE" ] && [ "$(stat -c %a "$ENV_FILE")" = 600 ]; then
  OLD_MYSQL_PASSWORD=$(sed -n 's/^VK_TEST_MYSQL_PASSWORD=\([0-9a-f]\{48\}\)$/\1/p' "$ENV_FILE")
  OLD_PG_PASSWORD=$(sed -n 's/^VK_TEST_PG_PASSWORD=\([0-9a-f]\{48\}\)$/\1/p' "$ENV_FILE")
fi

wait_for() {
  local what=$1
  shift
  for _ in $(seq 1 90); do
    if "$@" >/dev/null 2>&1; then
      return 0
    fi
    sleep 1
  done
  echo "start-services: $what did not answer within 90 s" >&2
  return 1
}

# MariaDB
if ! mariadb-admin ping --silent >/dev/null 2>&1; then
  service mariadb start >/dev/null
fi
wait_for "MariaDB" mariadb-admin ping --silent
MYSQL_PASSWORD=${OLD_MYSQL_PASSWORD:-$(new_password)}
mariadb --user=root --batch <<SQL
CREATE USER IF NOT EXISTS '${MYSQL_USER}'@'127.0.0.1' IDENTIFIED BY '${MYSQL_PASSWORD}';
CREATE USER IF NOT EXISTS '${MYSQL_USER}'@'localhost' IDENTIFIED BY '${MYSQL_PASSWORD}';
ALTER USER '${MYSQL_USER}'@'127.0.0.1' IDENTIFIED BY '${MYSQL_PASSWORD}';
ALTER USER '${MYSQL_USER}'@'localhost' IDENTIFIED BY '${MYSQL_PASSWORD}';
GRANT ALL PRIVILEGES ON *.* TO '${MYSQL_USER}'@'127.0.0.1' WITH GRANT OPTION;
GRANT ALL PRIVILEGES ON *.* TO '${MYSQL_USER}'@'localhost' WITH GRANT OPTION;
SQL
MYSQL_PORT=$(mariadb --user=root --batch --skip-column-names -e 'SELECT @@port')

# PostgreSQL: the newest installed cluster
read -r PG_VERSION PG_CLUSTER PG_PORT <<<"$(pg_lsclusters --no-header | sort -k1,1n | tail -n 1 | awk '{print $1, $2, $3}')"
if [ -z "${PG_VERSION:-}" ]; then
  echo "start-services: no PostgreSQL cluster is installed" >&2
  exit 1
fi
if ! pg_isready -q -h "$HOST" -p "$PG_PORT"; then
  pg_ctlcluster "$PG_VERSION" "$PG_CLUSTER" start
fi
wait_for "PostgreSQL" pg_isready -q -h "$HOST" -p "$PG_PORT"
PG_PASSWORD=${OLD_PG_PASSWORD:-$(new_password)}
runuser -u postgres -- psql --quiet --no-psqlrc -v ON_ERROR_STOP=1 -p "$PG_PORT" -d postgres <<SQL
SELECT 'CREATE ROLE ${PG_USER} LOGIN' WHERE NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = '${PG_USER}')
\gexec
ALTER ROLE ${PG_USER} LOGIN CREATEDB CREATEROLE PASSWORD '${PG_PASSWORD}';
SQL

# Hand-over: written to a new 0600 file, then moved into place.
mkdir -p -m 700 "$(dirname "$ENV_FILE")"
umask 077
TMP_FILE=$(mktemp "$(dirname "$ENV_FILE")/.test-db.XXXXXX")
cat >"$TMP_FILE" <<ENV
VK_TEST_MYSQL_HOST=$HOST
VK_TEST_MYSQL_PORT=$MYSQL_PORT
VK_TEST_MYSQL_USER=$MYSQL_USER
VK_TEST_MYSQL_PASSWORD=$MYSQL_PASSWORD
VK_TEST_PG_HOST=$HOST
VK_TEST_PG_PORT=$PG_PORT
VK_TEST_PG_USER=$PG_USER
VK_TEST_PG_PASSWORD=$PG_PASSWORD
ENV
chmod 600 "$TMP_FILE"
mv -f "$TMP_FILE" "$ENV_FILE"
echo "start-services: MariaDB on $HOST:$MYSQL_PORT and PostgreSQL $PG_VERSION on $HOST:$PG_PORT are ready ($ENV_FILE)"
