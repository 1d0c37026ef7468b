#!/usr/bin/env python3
"""quizorium-tool workstation kiosk on scratch roots: the exam session becomes the account's
default in AccountsService and ~/.dmrc with every other key kept, the account joins group
quizorium, nothing is followed through a link, and each refusal leaves every file as it was."""
import os
import shutil
import subprocess
import sys
import tempfile

tool = sys.argv[1]
failures = []


def check(what, got, want):
    if got != want:
        failures.append(f"{what}: got {got!r}, want {want!r}")


PASSWD = ("root:x:0:0:root:/root:/bin/bash\n"
          "toor:x:0:0:another root:/root:/bin/bash\n"
          "alice:x:1000:1000:Alice:/home/alice:/bin/bash\n"
          "exam:x:1001:1001:Exam,,,:/home/exam:/bin/bash\n"
          "nohome:x:1002:1002::/home/nohome:/bin/bash\n"
          "wheelish:x:1003:0::/home/wheelish:/bin/bash\n")
GROUP = "root:x:0:\nquizorium:x:998:alice\nexam:x:1001:\n"
GSHADOW = "root:*::\nquizorium:!::alice\nexam:!::\n"
ACCOUNTS = ("[User]\nLanguage=ru_RU.UTF-8\nXSession=gnome\nIcon=/home/exam/.face\nSystemAccount=false\n"
            "\n[InputSource0]\nxkb=us\n")


def write(path, text, mode=0o644):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    os.chmod(path, mode)


def make_root(top, group=GROUP):
    write(f"{top}/etc/passwd", PASSWD)
    write(f"{top}/etc/group", group)
    write(f"{top}/etc/gshadow", GSHADOW, 0o640)
    write(f"{top}/var/lib/AccountsService/users/exam", ACCOUNTS, 0o600)
    write(f"{top}/home/exam/.dmrc", "[Desktop]\nLanguage=ru_RU.utf8\nSession=gnome\n")
    write(f"{top}/decoy", "not to be written through\n")
    if os.geteuid() == 0:
        os.chown(f"{top}/home/exam", 1001, 1001)


def snapshot(top):
    seen = {}
    for folder, _, files in os.walk(top):
        for name in files:
            path = os.path.join(folder, name)
            if name == ".pwd.lock":
                continue
            seen[path] = os.readlink(path) if os.path.islink(path) else open(path, "rb").read()
    return seen


def kiosk(*args):
    return subprocess.run([tool, "workstation", "kiosk", *args], capture_output=True, text=True)


# Refusals: status and a word of the Russian message; not one file changes.
refusals = [
    ("capital letter", ["--account", "Exam"], GROUP, 2, "не имя учётной записи"),
    ("leading digit", ["--account", "1exam"], GROUP, 2, "не имя учётной записи"),
    ("path in the name", ["--account", "../etc/passwd"], GROUP, 2, "не имя учётной записи"),
    ("dollar inside", ["--account", "ex$am"], GROUP, 2, "не имя учётной записи"),
    ("space", ["--account", "ex am"], GROUP, 2, "не имя учётной записи"),
    ("too long", ["--account", "a" * 33], GROUP, 2, "не имя учётной записи"),
    ("no account option", [], GROUP, 2, "не указан --account"),
    ("no value", ["--account"], GROUP, 2, "нет значения"),
    ("extra argument", ["--account", "exam", "extra"], GROUP, 2, "лишние аргументы"),
    ("unknown option", ["--account", "exam", "--user", "x"], GROUP, 2, "неизвестный параметр --user"),
    ("no such account", ["--account", "bob"], GROUP, 1, "нет в"),
    ("root", ["--account", "root"], GROUP, 1, "uid 0"),
    ("another name of uid 0", ["--account", "toor"], GROUP, 1, "uid 0"),
    ("no group quizorium", ["--account", "exam"], "root:x:0:\nexam:x:1001:\n", 1, "quizorium-student"),
    ("an administrator", ["--account", "exam"], GROUP + "sudo:x:27:alice,exam\n", 1, "администраторов sudo"),
    ("primary group root", ["--account", "wheelish"], GROUP, 1, "администраторов"),
    ("carriage returns", ["--account", "exam"], GROUP.replace("\n", "\r\n"), 1, "возвратом каретки"),
]
for name, args, group, status, word in refusals:
    with tempfile.TemporaryDirectory() as top:
        make_root(top, group)
        before = snapshot(top)
        r = kiosk("--root", top, *args)
        check(f"{name}: status", r.returncode, status)
        check(f"{name}: message", word in r.stderr, True)
        check(f"{name}: files unchanged", snapshot(top), before)


def drop_to_nobody():
    os.setgroups([])
    os.setgid(65534)
    os.setuid(65534)


# Without --root only root may run it. Another account may not enter the build folder (a checkout
# in root's home, say), so it runs a copy of the tool from a folder every account reaches.
if os.geteuid() == 0:
    with tempfile.TemporaryDirectory() as reachable:
        os.chmod(reachable, 0o755)
        copy = shutil.copy(tool, reachable)
        r = subprocess.run([copy, "workstation", "kiosk", "--account", "exam"], capture_output=True, text=True,
                           preexec_fn=drop_to_nobody, cwd=reachable)
else:
    r = kiosk("--account", "exam")
check("not root: status", r.returncode, 1)
check("not root: message", "от имени root" in r.stderr, True)

with tempfile.TemporaryDirectory() as top:
    make_root(top)
    os.remove(f"{top}/home/exam/.dmrc")
    # A link the account planted under .dmrc is replaced, not written through.
    os.symlink(f"{top}/decoy", f"{top}/home/exam/.dmrc")
    r = kiosk("--account", "exam", "--root", top)
    check("link: status", (r.returncode, r.stderr), (0, ""))
    check("link: decoy untouched", open(f"{top}/decoy").read(), "not to be written through\n")
    check("link: .dmrc a file", os.path.islink(f"{top}/home/exam/.dmrc"), False)
    check("link: .dmrc", open(f"{top}/home/exam/.dmrc").read(), "[Desktop]\nSession=quizorium-exam\n")

for run in ("first", "again"):
    with tempfile.TemporaryDirectory() as top:
        make_root(top)
        r = kiosk("--account", "exam", "--root", top)
        if run == "again":
            r = kiosk("--account", "exam", "--root", top)
        check(f"{run}: status", (r.returncode, r.stderr), (0, ""))
        accounts = f"{top}/var/lib/AccountsService/users/exam"
        check(f"{run}: AccountsService keeps every other key", open(accounts).read(),
              "[User]\nLanguage=ru_RU.UTF-8\nXSession=quizorium-exam\nIcon=/home/exam/.face\n"
              "SystemAccount=false\nSession=quizorium-exam\n\n[InputSource0]\nxkb=us\n")
        check(f"{run}: AccountsService mode", os.stat(accounts).st_mode & 0o7777, 0o600)
        check(f"{run}: .dmrc", open(f"{top}/home/exam/.dmrc").read(),
              "[Desktop]\nLanguage=ru_RU.utf8\nSession=quizorium-exam\n")
        check(f"{run}: group", open(f"{top}/etc/group").read(), "root:x:0:\nquizorium:x:998:alice,exam\nexam:x:1001:\n")
        check(f"{run}: gshadow", open(f"{top}/etc/gshadow").read(), "root:*::\nquizorium:!::alice,exam\nexam:!::\n")
        check(f"{run}: gshadow mode kept", os.stat(f"{top}/etc/gshadow").st_mode & 0o7777, 0o640)
        if os.geteuid() == 0:
            check(f"{run}: AccountsService owner", os.stat(accounts).st_uid, 0)
            check(f"{run}: .dmrc owner", (os.stat(f"{top}/home/exam/.dmrc").st_uid,
                                          os.stat(f"{top}/home/exam/.dmrc").st_gid), (1001, 1001))
        said = "уже в группе" if run == "again" else "добавлен в группу"
        check(f"{run}: says the group change", f"{top}/etc/group: exam {said} quizorium" in r.stdout, True)
        check(f"{run}: names each file", all(f in r.stdout for f in (accounts, f"{top}/home/exam/.dmrc")), True)
        check(f"{run}: tells the firmware duty", "BIOS/UEFI" in r.stdout, True)

# Links in a mounted system name its own paths: nothing is followed out of the root.
with tempfile.TemporaryDirectory() as top, tempfile.TemporaryDirectory() as outside:
    make_root(top)
    shutil.rmtree(f"{top}/home/exam")
    os.symlink(outside, f"{top}/home/exam")
    r = kiosk("--account", "exam", "--root", top)
    check("home links out: status", (r.returncode, r.stderr), (0, ""))
    check("home links out: said", ".dmrc не записан" in r.stdout, True)
    shutil.rmtree(f"{top}/var/lib")
    os.symlink(outside, f"{top}/var/lib")
    r = kiosk("--account", "exam", "--root", top)
    check("var/lib links out: status", r.returncode, 1)
    check("var/lib links out: said", "AccountsService" in r.stderr, True)
    check("nothing written outside the root", os.listdir(outside), [])

# A home that is another folder of the system, or a .dmrc that is no file: nothing is written there,
# and the session still comes from AccountsService.
for name, make in (("home links to /etc", lambda top: (shutil.rmtree(f"{top}/home/exam"),
                                                        os.symlink("/etc", f"{top}/home/exam"))),
                   (".dmrc a folder", lambda top: (os.remove(f"{top}/home/exam/.dmrc"),
                                                   os.mkdir(f"{top}/home/exam/.dmrc")))):
    with tempfile.TemporaryDirectory() as top:
        make_root(top)
        make(top)
        r = kiosk("--account", "exam", "--root", top)
        check(f"{name}: status", (r.returncode, r.stderr), (0, ""))
        check(f"{name}: said", ".dmrc не записан" in r.stdout, True)
        check(f"{name}: nothing in etc", os.path.exists(f"{top}/etc/.dmrc"), False)
        check(f"{name}: session", "Session=quizorium-exam" in
              open(f"{top}/var/lib/AccountsService/users/exam").read(), True)

# An account with no home folder still gets its session from AccountsService.
with tempfile.TemporaryDirectory() as top:
    make_root(top)
    r = kiosk("--account", "nohome", "--root", top)
    check("no home: status", (r.returncode, r.stderr), (0, ""))
    check("no home: said", ".dmrc не записан" in r.stdout, True)
    check("no home: session", "Session=quizorium-exam" in
          open(f"{top}/var/lib/AccountsService/users/nohome").read(), True)
    check("no home: nothing made", os.path.exists(f"{top}/home/nohome"), False)

r = subprocess.run([tool, "workstation", "--help"], capture_output=True, text=True)
check("help", (r.returncode, "--account NAME" in r.stdout, "«Квизориум: экзамен»" in r.stdout or
               "\"Квизориум: экзамен\"" in r.stdout), (0, True, True))
check("unknown subcommand", subprocess.run([tool, "workstation", "lock"], capture_output=True).returncode, 2)

for f in failures:
    print("FAIL", f)
print(f"{len(failures)} failed")
sys.exit(1 if failures else 0)
