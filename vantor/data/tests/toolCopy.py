"""The built tool and its data file copied into a scratch folder, as the Python import checks run
it (toolRun.sh does the same for the shell checks)."""
import os
import shutil
from pathlib import Path


def ToolFolder(root, vantor, data, *folders):
    """Makes bin, home, work and the named folders in root, copies the tool (bin/vantor) and its
    data file (bin/Vantor.gfs) into bin, and returns the environment to run it in: HOME and
    XDG_CONFIG_HOME inside home, the offscreen platform and a UTF-8 locale."""
    root = Path(root)
    for sub in ("bin", "home", "work") + folders:
        (root / sub).mkdir()
    shutil.copy(vantor, root / "bin/vantor")
    shutil.copy(data, root / "bin/Vantor.gfs")
    return dict(os.environ, HOME=str(root / "home"), XDG_CONFIG_HOME=str(root / "home/.config"),
                QT_QPA_PLATFORM="offscreen", LC_ALL="C.UTF-8")
