#!/usr/bin/env python3
"""Checks quizorium-tool's credentials files against an independent implementation of the
cipher: Base64(RC4(SHA-1(cp1251 pass phrase), UTF-16LE value))."""
import base64
import hashlib
import os
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

tool, passphrase = sys.argv[1], sys.argv[2]
key = hashlib.sha1(passphrase.encode("cp1251")).digest()


def rc4(data: bytes) -> bytes:
    s = list(range(256))
    j = 0
    for i in range(256):
        j = (j + s[i] + key[i % len(key)]) % 256
        s[i], s[j] = s[j], s[i]
    out, i, j = bytearray(), 0, 0
    for byte in data:
        i = (i + 1) % 256
        j = (j + s[i]) % 256
        s[i], s[j] = s[j], s[i]
        out.append(byte ^ s[(s[i] + s[j]) % 256])
    return bytes(out)


def enc(text: str) -> str:
    return base64.b64encode(rc4(text.encode("utf-16-le"))).decode("ascii")


def dec(value: str) -> str:
    return rc4(base64.b64decode(value)).decode("utf-16-le")


failures = []


def check(what, got, want):
    if got != want:
        failures.append(f"{what}: got {got!r}, want {want!r}")


values = {"S": "sql.college.kz", "PP": "1433", "D": "Колледж_2026", "L": "Студент", "P": "Тайна;pa$$ 42"}
with tempfile.TemporaryDirectory() as tmp:
    # The tool reads a file written here.
    made = os.path.join(tmp, "made.cert")
    attrs = " ".join(f'{k}="{enc(v)}"' for k, v in values.items())
    with open(made, "w", encoding="utf-8") as f:
        f.write(f'<?xml version="1.0" encoding="UTF-8"?>\n<Cert {attrs}/>\n')
    r = subprocess.run([tool, "cert", "show", made], capture_output=True, text=True)
    check("show exit", r.returncode, 0)
    want = ["nError: 0", f"S: {values['S']}", "PP: 1433", f"D: {values['D']}", f"L: {values['L']}", "P: (скрыт)"]
    check("show output", r.stdout.splitlines(), want)
    check("password never printed", values["P"] in r.stdout + r.stderr, False)

    # A file written by the tool carries exactly the values enciphered here.
    written = os.path.join(tmp, "written.cert")
    r = subprocess.run([tool, "cert", "write", written, "--server", values["S"], "--port", values["PP"],
                        "--database", values["D"], "--login", values["L"]],
                       input=values["P"] + "\n", capture_output=True, text=True)
    check("write exit", (r.returncode, r.stderr), (0, ""))
    root = ET.parse(written).getroot()
    for name, plain in values.items():
        check(f"attribute {name}", root.get(name), enc(plain))
        check(f"deciphered {name}", dec(root.get(name) or ""), plain)

    # A damaged file: status 1 and nError -2.
    damaged = os.path.join(tmp, "damaged.cert")
    with open(damaged, "w", encoding="utf-8") as f:
        f.write(f'<Cert L="{enc("a")}" P="{enc("b")}" S="{enc("c")}" PP="{enc("x1")}" D="{enc("d")}"/>')
    r = subprocess.run([tool, "cert", "show", damaged], capture_output=True, text=True)
    check("damaged exit", r.returncode, 1)
    check("damaged first line", r.stdout.splitlines()[:1], ["nError: -2"])

    # Bad usage: status 2.
    r = subprocess.run([tool, "cert", "write", written, "--port", "1433"], capture_output=True, text=True, input="")
    check("usage exit", r.returncode, 2)

    # What a connection through FreeTDS could not carry is not written at all.
    def write(path, password, *args):
        return subprocess.run([tool, "cert", "write", path, *args], input=password + "\n", capture_output=True, text=True)

    server = ["--server", "sql.college.kz", "--database", "d", "--login", "l"]
    for port in ("0", "65536", "-1", "x"):
        r = write(os.path.join(tmp, "port.cert"), "pw", *server, "--port", port)
        check("port " + port, (r.returncode, os.path.exists(os.path.join(tmp, "port.cert"))), (2, False))
    check("usage style", r.stderr.splitlines(), ["quizorium-tool cert: --port: ожидается число от 1 до 65535",
                                                 "Справка: quizorium-tool cert --help"])
    r = write(os.path.join(tmp, "braces.cert"), "a}b;c", *server, "--port", "1433")
    check("password with } and ;", (r.returncode, os.path.exists(os.path.join(tmp, "braces.cert"))), (1, False))
    check("password never told", "a}b;c" in r.stdout + r.stderr, False)
    r = write(os.path.join(tmp, "braces.cert"), "pw", "--server", "s}q;", "--database", "d", "--login", "l", "--port", "1433")
    check("server with } and ;", (r.returncode, os.path.exists(os.path.join(tmp, "braces.cert"))), (2, False))
    r = write(os.path.join(tmp, "one.cert"), "a}b", *server, "--port", "1433")
    check("} alone is carried", r.returncode, 0)
    # The embedded database takes no port and no connection string.
    r = write(os.path.join(tmp, "embedded.cert"), "a}b;c", "--server", "sqlite", "--database", "x.sqlite",
              "--login", "l", "--port", "0")
    check("embedded database", r.returncode, 0)

for failure in failures:
    print("FAIL", failure)
print(f"{0 if failures else 1} passed, {len(failures)} failed")
sys.exit(1 if failures else 0)
