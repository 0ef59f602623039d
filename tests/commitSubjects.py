# Every commit subject since the rule was set fits 72 characters, so a history read one line
# per commit is read whole; the why goes in the body. Skipped (77) outside a git clone.
import subprocess
import sys

SINCE = "75dc780"
root = sys.argv[1] if len(sys.argv) > 1 else "."
git = ["git", "-C", root]
if subprocess.run(git + ["rev-parse", "--verify", "-q", SINCE + "^{commit}"],
                  capture_output=True).returncode:
    sys.exit(77)
log = subprocess.run(git + ["log", "--format=%h %s", SINCE + "..HEAD"], capture_output=True,
                     text=True, encoding="utf-8", check=True).stdout
long = [l for l in log.splitlines() if len(l.split(" ", 1)[1]) > 72]
for l in long:
    print("commit subject over 72 characters:", l)
sys.exit(1 if long else 0)
