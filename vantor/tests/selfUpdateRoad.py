#!/usr/bin/env python3
"""The update check and the self-update as a user meets them.

Each test runs a copy of the built tool in a temporary application folder, with HOME,
XDG_CONFIG_HOME and TMPDIR of its own, against a fake update server on 127.0.0.1 that the
copy's settings file names. Update archives are made with Debian's zip (or Python's zipfile
for hostile entries) and signed with openssl by a key made for the test.

Usage: selfUpdateRoad.py VANTOR VANTOR_GFS [unittest arguments]
"""

import base64
import fcntl
import hashlib
import http.server
import json
import os
import shutil
import stat
import subprocess
import sys
import tempfile
import threading
import time
import unittest
import zipfile

VANTOR = os.path.abspath(sys.argv[1])
GFS = os.path.abspath(sys.argv[2])
RUNNING = "1.0"
LATEST = "2.0.0.0"
SEPARATOR = "\n------------------------------------------------\n"
VERSION_LINE = "Vantor for linux 64-bit version 1.1.3.56\n"


class FakeUpdateServer:
    """Answers "check-new-version" with the queued answers (the last one repeats) and serves
    the files it is given; records every request."""

    def __init__(self):
        self.requests = []
        self.answers = [{"applicationVersion": RUNNING}]
        self.files = {}
        server = self

        class Handler(http.server.BaseHTTPRequestHandler):
            def log_message(self, *args):
                pass

            def do_POST(self):
                body = self.rfile.read(int(self.headers.get("Content-Length", "0")))
                server.requests.append({"path": self.path, "headers": dict(self.headers), "body": body})
                answer = server.answers.pop(0) if len(server.answers) > 1 else server.answers[0]
                data = json.dumps(answer).encode()
                self.send_response(200)
                self.send_header("Content-Type", "application/json")
                self.send_header("Content-Length", str(len(data)))
                self.end_headers()
                self.wfile.write(data)

            def do_GET(self):
                data = server.files.get(self.path)
                if data is None:
                    self.send_error(404)
                    return
                self.send_response(200)
                self.send_header("Content-Type", "application/zip")
                self.send_header("Content-Length", str(len(data)))
                self.end_headers()
                # In pieces, so that the download reports progress more than once.
                for start in range(0, len(data), 256 * 1024):
                    self.wfile.write(data[start:start + 256 * 1024])

        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.url = "http://127.0.0.1:%d" % self.httpd.server_address[1]
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def checks(self):
        return [r for r in self.requests if r["path"] == "/v1/update-server/check-new-version"]

    def close(self):
        self.httpd.shutdown()
        self.httpd.server_close()


class SigningKey:
    def __init__(self, folder, name="signing"):
        self.pem = os.path.join(folder, name + ".pem")
        subprocess.run(["openssl", "genpkey", "-algorithm", "ed25519", "-out", self.pem], check=True)
        der = subprocess.run(["openssl", "pkey", "-in", self.pem, "-pubout", "-outform", "DER"], check=True,
                             capture_output=True).stdout
        self.public = base64.b64encode(der).decode()

    def sign(self, data):
        path = self.pem + ".data"
        with open(path, "wb") as handle:
            handle.write(data)
        return base64.b64encode(subprocess.run(["openssl", "pkeyutl", "-sign", "-rawin", "-inkey", self.pem, "-in",
                                                path], check=True, capture_output=True).stdout).decode()


def fingerprint(folder, skip=("vantor.ini",)):
    """Every entry below the folder (links not followed): kind, mode and content digest."""
    result = {}
    for base, folders, files in os.walk(folder):
        for name in folders + files:
            path = os.path.join(base, name)
            relative = os.path.relpath(path, folder)
            if relative in skip:
                continue
            info = os.lstat(path)
            if stat.S_ISLNK(info.st_mode):
                result[relative] = "link " + os.readlink(path)
            elif stat.S_ISDIR(info.st_mode):
                result[relative] = "folder %o" % stat.S_IMODE(info.st_mode)
            else:
                with open(path, "rb") as handle:
                    digest = hashlib.sha256(handle.read()).hexdigest()
                result[relative] = "file %o %s" % (stat.S_IMODE(info.st_mode), digest)
    return result


def set_aside(folder):
    return sorted(os.path.relpath(os.path.join(base, name), folder)
                  for base, folders, files in os.walk(folder) for name in folders + files
                  if name.endswith(".updater-backup"))


def live_children(pid):
    """The processes, zombies aside, whose parent is pid."""
    children = []
    for name in os.listdir("/proc"):
        if not name.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % name) as handle:
                fields = handle.read().rpartition(")")[2].split()
        except OSError:
            continue
        if fields and fields[0] != "Z" and int(fields[1]) == pid:
            children.append(int(name))
    return children


def runs_of(executable, option):
    """The processes running executable with option among their arguments."""
    found = []
    for name in os.listdir("/proc"):
        if not name.isdigit():
            continue
        try:
            with open("/proc/%s/cmdline" % name, "rb") as handle:
                arguments = handle.read().decode("utf-8", "replace").split("\0")
        except OSError:
            continue
        if arguments[0] == executable and option in arguments:
            found.append(int(name))
    return found


class ToolCopy:
    """The tool in <root>/bin with its data file and settings file, run with a home of its own."""

    def __init__(self, root, bin_name="bin"):
        self.root = root
        self.bin = os.path.join(root, bin_name)
        self.home = os.path.join(root, "home")
        os.makedirs(self.bin)
        os.makedirs(os.path.join(root, "tmp"), exist_ok=True)
        shutil.copy2(VANTOR, os.path.join(self.bin, "vantor"))
        shutil.copy2(GFS, os.path.join(self.bin, "Vantor.gfs"))
        self.work = os.path.join(self.home, ".local", "share", "Vantor", "updater")
        self.env = dict(os.environ)
        for name in ("XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"):
            self.env.pop(name, None)
        self.env.update({"HOME": self.home, "XDG_CONFIG_HOME": os.path.join(self.home, ".config"),
                         "TMPDIR": os.path.join(root, "tmp"), "QT_QPA_PLATFORM": "offscreen",
                         "LC_ALL": "C.UTF-8"})

    def settings(self, values):
        lines = ["[cfg]"] + ["%s=%s" % (key.replace("/", "\\"), value) for key, value in values.items()]
        with open(os.path.join(self.bin, "vantor.ini"), "w") as handle:
            handle.write("\n".join(lines) + "\n")

    def run(self, arguments, on_line=None, timeout=120, hold=None):
        """Runs the tool; standard output is read until every run that inherited it has ended
        (a detached restart included). on_line(process, line) sees each line as it comes.

        hold = (ready, look) holds the run at its first write to standard output: that output
        starts as a pipe filled to the brim, so the write waits. Once ready(process) is true,
        look(process) runs; then the filling is read away and the run goes on. Standard error
        has a pipe of its own then, and its text follows the output."""
        command = [os.path.join(self.bin, "vantor")] + arguments
        if not hold:
            process = subprocess.Popen(command, cwd=self.root, env=self.env, stdin=subprocess.DEVNULL,
                                       stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
            reader = process.stdout
        else:
            read_end, write_end = os.pipe()
            filling = fcntl.fcntl(write_end, fcntl.F_GETPIPE_SZ)
            # An empty pipe takes its whole size at once; every page is full afterwards.
            os.write(write_end, b"\0" * filling)
            try:
                process = subprocess.Popen(command, cwd=self.root, env=self.env, stdin=subprocess.DEVNULL,
                                           stdout=write_end, stderr=subprocess.PIPE)
            finally:
                os.close(write_end)
            reader = os.fdopen(read_end, "rb")
            errors = []
            drain = threading.Thread(target=lambda: errors.append(process.stderr.read()), daemon=True)
            drain.start()
        timer = threading.Timer(timeout, process.kill)
        timer.start()
        output = []
        try:
            if hold:
                ready, look = hold
                deadline = time.time() + timeout
                while not ready(process):
                    if process.poll() is not None or time.time() > deadline:
                        raise AssertionError("the run was not held: it ended or never got ready (status %r)"
                                             % process.poll())
                    time.sleep(0.01)
                look(process)
                if reader.read(filling) != b"\0" * filling:
                    raise AssertionError("the filling of standard output did not come back whole")
            for raw in iter(reader.readline, b""):
                line = raw.decode("utf-8", "replace")
                output.append(line)
                if on_line:
                    on_line(process, line)
            status = process.wait()
        finally:
            timer.cancel()
            reader.close()
            if hold:
                if process.poll() is None:
                    process.kill()
                    process.wait()
                drain.join(timeout)
                process.stderr.close()
        if hold:
            output.append(b"".join(errors).decode("utf-8", "replace"))
        return status, "".join(output)


class Road(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.server = FakeUpdateServer()
        self.tool = ToolCopy(self.folder.name)
        self.key = SigningKey(self.folder.name)
        self.values = {"updateChecker/restServer": self.server.url, "updateChecker/signingPublicKey": self.key.public,
                       "system/simulatedVersion": RUNNING}
        self.tool.settings(self.values)

    def tearDown(self):
        self.server.close()
        self.folder.cleanup()

    def newer(self, **fields):
        answer = {"applicationVersion": LATEST, "changeLog": "Better diagrams"}
        answer.update(fields)
        return answer

    def offer(self, archive, signature=None, url=None):
        """The fake server offers archive once (signed by the test's key unless a signature is
        given), then answers that nothing newer exists."""
        self.server.files["/update.zip"] = archive
        fields = {"urlZipArchive": url or self.server.url + "/update.zip"}
        if signature is not False:
            fields["zipArchiveSignature"] = signature if signature is not None else self.key.sign(archive)
        self.server.answers = [self.newer(**fields), {"applicationVersion": RUNNING}]

    def zip_tree(self, tree):
        archive = os.path.join(self.folder.name, "update.zip")
        if os.path.exists(archive):
            os.remove(archive)
        subprocess.run(["zip", "-q", "-r", "-y", archive, "."], cwd=tree, check=True)
        with open(archive, "rb") as handle:
            return handle.read()


class UpdateCheckController(Road):
    def test_update_option_checks_once_and_exits_0(self):
        for answer in ({"applicationVersion": RUNNING}, self.newer()):
            with self.subTest(answer=answer):
                self.server.requests.clear()
                self.server.answers = [answer]
                before = fingerprint(self.tool.bin)
                status, output = self.tool.run(["-application-update", "-version"])
                self.assertEqual(0, status, output)
                self.assertEqual(1, len(self.server.checks()), output)
                self.assertEqual("true", self.server.checks()[0]["headers"].get("VK-ParamsAsJson"))
                # The check ends the run: the option "version" is not answered.
                self.assertEqual(1, output.count(VERSION_LINE), output)
                newer = answer != {"applicationVersion": RUNNING}
                self.assertEqual(newer, "New version [2.0.0.0] found.\n" in output, output)
                self.assertEqual(newer, "This release doesn't contain automatic update file. "
                                        "Please use manual download.\n" in output, output)
                self.assertEqual(before, fingerprint(self.tool.bin))

    def test_skip_setting_suppresses_the_flow_for_that_version_and_earlier(self):
        for skip, shown in (("2.0", False), ("2.0.0.0", False), ("3.1", False), ("1.9.9", True), ("", True)):
            with self.subTest(skip=skip):
                self.tool.settings(dict(self.values, **{"system/updaterSkipVersionCheckForVersion": skip}))
                self.server.requests.clear()
                self.server.answers = [self.newer()]
                status, output = self.tool.run(["-version"])
                self.assertEqual(0, status, output)
                self.assertEqual(1, len(self.server.checks()))
                self.assertEqual(shown, "New version [2.0.0.0] found.\n" in output, output)
                self.assertEqual(2, output.count(VERSION_LINE), output)

    def test_completed_and_updated_remove_set_aside_entries_everywhere(self):
        for option in ("-application-updated", "-application-update-completed"):
            with self.subTest(option=option):
                bin = self.tool.bin
                for name in ("a.updater-backup", "sub/deep/b.txt.updater-backup", "c.updater-backup/inner/x.txt",
                             "sub/keep.txt"):
                    os.makedirs(os.path.dirname(os.path.join(bin, name)), exist_ok=True)
                    with open(os.path.join(bin, name), "w") as handle:
                        handle.write(name)
                status, output = self.tool.run([option, "-version"])
                self.assertEqual(0, status, output)
                self.assertEqual([], set_aside(bin))
                self.assertTrue(os.path.exists(os.path.join(bin, "sub/keep.txt")))
                # Start-up goes on with the command.
                self.assertEqual(2, output.count(VERSION_LINE), output)

    def test_apply_run_without_folder_is_refused(self):
        status, output = self.tool.run(["-application-update-apply"])
        self.assertNotEqual(0, status, output)
        self.assertIn("Can't find directory with application []", output)
        self.assertEqual([], self.server.requests)

    def test_apply_run_carries_out_the_apply_step_only(self):
        work = os.path.join(self.folder.name, "work")
        shutil.copytree(self.tool.bin, os.path.join(work, "backup"), symlinks=True)
        os.makedirs(os.path.join(work, "update"))
        with open(os.path.join(work, "update", "added.txt"), "w") as handle:
            handle.write("added")
        self.server.answers = [self.newer()]
        status, output = self.tool.run(["-application-update", "-application-update-apply", "-app-dir",
                                        self.tool.bin, "-update-dir", work])
        self.assertEqual(0, status, output)
        self.assertEqual([], self.server.requests)
        with open(os.path.join(self.tool.bin, "added.txt")) as handle:
            self.assertEqual("added", handle.read())


class SelfUpdate(Road):
    def update_tree(self):
        """A replacement executable with a marker file, a new file, a link where the application
        has a file, and a file where the application has a folder."""
        tree = os.path.join(self.folder.name, "tree")
        os.makedirs(tree)
        shutil.copy2(VANTOR, os.path.join(tree, "vantor"))
        with open(os.path.join(tree, "marker.txt"), "w") as handle:
            handle.write("installed by the update")
        os.symlink("marker.txt", os.path.join(tree, "notes.txt"))
        with open(os.path.join(tree, "data"), "w") as handle:
            handle.write("now a file")
        bin = self.tool.bin
        with open(os.path.join(bin, "notes.txt"), "w") as handle:
            handle.write("old notes")
        os.makedirs(os.path.join(bin, "data"))
        with open(os.path.join(bin, "data", "old.txt"), "w") as handle:
            handle.write("old data")
        os.chmod(os.path.join(bin, "vantor"), 0o750)
        return tree

    def test_update_is_installed_and_the_new_version_carries_out_the_command(self):
        self.offer(self.zip_tree(self.update_tree()))
        bin = self.tool.bin
        seen = {}

        def ready(process):
            # The apply run has ended: what it set aside is there and it is no child of the first
            # run any more. The first run's output reaches a pipe as one block, written before it
            # starts the new version; that write waits on the full pipe.
            return bool(set_aside(bin)) and not live_children(process.pid)

        def look(process):
            seen["first run"] = process.poll()
            seen["completed runs"] = runs_of(os.path.join(bin, "vantor"), "-application-update-completed")
            seen["aside"] = set_aside(bin)
            seen["old data"] = os.path.isfile(os.path.join(bin, "data.updater-backup", "old.txt"))
            seen["modes"] = {name: stat.S_IMODE(os.lstat(os.path.join(bin, name)).st_mode)
                             for name in ("vantor", "vantor.updater-backup")}

        status, output = self.tool.run(["-version"], hold=(ready, look))
        self.assertEqual(0, status, output)
        # Held after the apply run: the first run still runs and has not started the new version.
        self.assertIsNone(seen["first run"], output)
        self.assertEqual([], seen["completed runs"], output)
        url = self.server.url + "/update.zip"
        archive = os.path.join(self.tool.work, "update.zip")
        expected = [SEPARATOR, "New version [2.0.0.0] found.\n", "ChangeLog:\n\nBetter diagrams\n",
                    "Starting with auto update...\n", "\nDownloading update file...\n",
                    "Release file    : %s\n" % url, "Storage location: %s\n" % archive, "Progress        : ",
                    "done.\n", "\nInstalling update...\n", "Extracting update file : %s\n" % archive,
                    "Backing current version: %s\n" % bin, "Updating to new version: %s\n" % self.tool.work,
                    "\nDONE.\n", "Successfully updated to latest version. Application is now restarting.\n\n"]
        position = 0
        for text in expected:
            found = output.find(text, position)
            self.assertGreaterEqual(found, 0, "%r missing after position %d:\n%s" % (text, position, output))
            position = found + len(text)
        start = output.index("Progress        : ") + len("Progress        : ")
        dots = output[start:output.index("done.\n", start)]
        self.assertEqual(set("."), set(dots), output)
        self.assertLessEqual(len(dots), 50)
        self.assertEqual(1, output.count(SEPARATOR), output)

        # The apply run set aside what the update replaced; the replaced executable keeps its mode.
        self.assertEqual(["data.updater-backup", "notes.txt.updater-backup", "vantor.updater-backup"],
                         seen.get("aside"), output)
        self.assertTrue(seen["old data"])
        self.assertEqual({"vantor": 0o750, "vantor.updater-backup": 0o750}, seen["modes"])

        # The completed run cleaned up and carried out "-version": the first run did not.
        deadline = time.time() + 30
        while set_aside(bin) and time.time() < deadline:
            time.sleep(0.1)
        self.assertEqual([], set_aside(bin))
        tail = output[position:]
        self.assertEqual(2, tail.count(VERSION_LINE), output)
        self.assertEqual(3, output.count(VERSION_LINE), output)
        self.assertEqual("link marker.txt", fingerprint(bin)["notes.txt"])
        self.assertTrue(os.path.isfile(os.path.join(bin, "data")))
        with open(os.path.join(bin, "marker.txt")) as handle:
            self.assertEqual("installed by the update", handle.read())
        self.assertEqual(0o750, stat.S_IMODE(os.stat(os.path.join(bin, "vantor")).st_mode))
        self.assertEqual(2, len(self.server.checks()))

    def test_refused_updates_change_no_byte_and_the_command_goes_on(self):
        tree = self.update_tree()
        good = self.zip_tree(tree)
        other = SigningKey(self.folder.name, "other")
        tampered = bytearray(good)
        tampered[len(tampered) // 2] ^= 0x01

        def hostile(name, link=None):
            path = os.path.join(self.folder.name, "hostile.zip")
            with zipfile.ZipFile(path, "w") as archive:
                archive.writestr("ok.txt", "ok")
                info = zipfile.ZipInfo(name)
                if link:
                    info.external_attr = 0o120777 << 16
                archive.writestr(info, link or "evil")
            with open(path, "rb") as handle:
                return handle.read()

        cases = [
            ("one byte changed", bytes(tampered), self.key.sign(good), self.key.public, "signature"),
            ("signed by another key", good, other.sign(good), self.key.public, "signature"),
            ("no signature", good, False, self.key.public, "no signature"),
            ("empty key setting", good, None, "", "cfg/updateChecker/signingPublicKey"),
            ("entry ../x", hostile("../x"), None, self.key.public, "../x"),
            ("absolute entry", hostile(os.path.join(self.folder.name, "abs.txt")), None, self.key.public,
             os.path.join(self.folder.name, "abs.txt")),
            ("link leaving", hostile("evil", "../../../../outside"), None, self.key.public, "evil"),
        ]
        before = fingerprint(self.tool.bin)
        for name, archive, signature, key, reason in cases:
            with self.subTest(case=name):
                self.tool.settings(dict(self.values, **{"updateChecker/signingPublicKey": key}))
                shutil.rmtree(os.path.join(self.tool.work, "update"), ignore_errors=True)
                self.offer(archive, signature)
                status, output = self.tool.run(["-version"])
                self.assertEqual(0, status, output)
                self.assertIn("Error updating to latest version.\n", output)
                error = output[output.index("Error updating to latest version.\n"):]
                self.assertIn(reason, error.splitlines()[1], output)
                self.assertEqual(before, fingerprint(self.tool.bin))
                self.assertEqual(2, output.count(VERSION_LINE), output)
                extracted = fingerprint(os.path.join(self.tool.work, "update"))
                if reason in ("signature", "no signature", "cfg/updateChecker/signingPublicKey"):
                    self.assertEqual({}, extracted)
                self.assertNotIn("vantor", extracted)
                self.assertFalse(os.path.lexists(os.path.join(self.folder.name, "abs.txt")))
                self.assertFalse(os.path.lexists(os.path.join(self.tool.work, "x")))

    def test_untrusted_download_installs_nothing(self):
        archive = self.zip_tree(self.update_tree())
        folder = self.folder.name
        subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", "key.pem", "-out",
                        "cert.pem", "-days", "1", "-subj", "/CN=127.0.0.1"], cwd=folder, check=True,
                       capture_output=True)
        with open(os.path.join(folder, "update.zip"), "wb") as handle:
            handle.write(archive)
        # openssl picks no free port itself: a port found free just before is taken.
        probe = http.server.HTTPServer(("127.0.0.1", 0), http.server.BaseHTTPRequestHandler)
        port = probe.server_address[1]
        probe.server_close()
        tls = subprocess.Popen(["openssl", "s_server", "-accept", "127.0.0.1:%d" % port, "-cert", "cert.pem",
                                "-key", "key.pem", "-WWW", "-quiet"], cwd=folder, stdin=subprocess.DEVNULL,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            self.offer(archive, url="https://127.0.0.1:%d/update.zip" % port)
            before = fingerprint(self.tool.bin)
            status, output = self.tool.run(["-version"])
        finally:
            tls.kill()
            tls.wait()
        self.assertEqual(0, status, output)
        self.assertIn("Error downloading latest version:\nCan't download HTTP data. Error: ", output)
        self.assertNotIn("Installing update...", output)
        self.assertEqual(before, fingerprint(self.tool.bin))
        self.assertEqual(2, output.count(VERSION_LINE), output)

    def test_failing_apply_run_is_reported_and_reverted(self):
        # A file whose set-aside path exceeds the system's path limit, while its copies in the
        # work folder (whose path is a little shorter) stay within it: the apply run's rename
        # fails, even as root. The application folder's path is made just long enough for that.
        limit = os.pathconf("/", "PC_PATH_MAX") - 1
        backup = os.path.join(self.tool.work, "backup") + "/"
        padding = len(backup) + 5 - len(self.folder.name + "/" + "/bin/")
        self.tool = ToolCopy(self.folder.name, "a" * padding + "/bin")
        self.tool.settings(self.values)
        tree = self.update_tree()
        relative = ""
        while len(self.tool.bin) + 1 + len(relative) + 201 < limit - 12:
            relative += "z" * 200 + "/"
        relative += "z" * (limit - 12 - len(self.tool.bin) - 1 - len(relative))
        self.assertEqual(limit - 12, len(os.path.join(self.tool.bin, relative)))
        for folder in (tree, self.tool.bin):
            os.makedirs(os.path.dirname(os.path.join(folder, relative)), exist_ok=True)
            with open(os.path.join(folder, relative), "w") as handle:
                handle.write(folder)
        self.offer(self.zip_tree(tree))
        before = fingerprint(self.tool.bin)
        status, output = self.tool.run(["-version"])
        self.assertEqual(0, status, output)
        self.assertRegex(output, r"Backing current version: .*\nUpdating to new version: .*\n"
                                 r"Error updating to latest version.\nSelf-update apply run failed with status [1-9]")
        self.assertNotIn("\nDONE.\n", output)
        self.assertEqual(before, fingerprint(self.tool.bin))
        self.assertEqual(2, output.count(VERSION_LINE), output)


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0]] + sys.argv[3:], verbosity=2)
