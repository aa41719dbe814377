"""The project a session imports and saves, for the import checks written in Python."""
import os
import subprocess
import tempfile
import xml.etree.ElementTree as ET
from pathlib import Path


def SavedProject(saver, orm, project):
    """The root element of the project that the session-services test program SAVER imports from
    the folder with the ORM framework and saves; a failed import or save ends the check."""
    with tempfile.TemporaryDirectory() as work:
        output = Path(work) / "saved.maroka"
        env = dict(os.environ, HOME=work, XDG_CONFIG_HOME=f"{work}/.config", QT_QPA_PLATFORM="offscreen",
                   VK_IMPORT_SAVE_FOLDER=str(project), VK_IMPORT_SAVE_ORM=orm, VK_IMPORT_SAVE_OUTPUT=str(output))
        run = subprocess.run([saver, "--gtest_filter=DatabaseImportSave.TheNamedProjectFolderImportedAndItsProjectSaved"],
                             env=env, capture_output=True, text=True, timeout=300)
        if run.returncode != 0 or not output.exists():
            raise SystemExit(f"the {orm} import of [{project}] could not be saved:\n{run.stdout[-3000:]}{run.stderr[-2000:]}")
        return ET.parse(output).getroot()
