#!/usr/bin/env python3
"""A small TDS 7.4 server on 127.0.0.1 that stands in for SQL Server in the tests.

It exists to pin down what the client puts on the wire and how it reads what comes back:
  * answers PRELOGIN (no encryption) and LOGIN7, accepting or refusing the login as scripted;
  * records every request as one JSON line in the log file: the login (host, user,
    password, database, application, server, decoded), each RPC (sp_executesql: statement text,
    parameter declaration, every parameter with its type, size, by-reference flag and value)
    and each SQL batch;
  * replies with scripted result sets, output parameters, row counts and errors;
  * is made slow, hung or gone, or cuts a reply short, while it runs (the control file below).

Usage: tds_standin.py --script SCRIPT.json --log LOG.jsonl [--port 0] [--control CONTROL.json]
The chosen port is printed on the first line of standard output. It serves each connection
on its own thread until it is killed. When a connection ends, its traffic is logged as
{"kind": "traffic", "round_trips": requests answered, "bytes_in": ..., "bytes_out": ...},
TDS packet headers included.

Control (JSON, optional, changed while it runs): re-read before each reply, before each
accepted connection is served, and every 50 ms while a connection waits or is held. A missing
or half-written file leaves the last one read in force.
  {"delay_ms": 0,      waited before every reply (the pre-login's and login's too); an
                       ATTENTION that comes meanwhile cancels the request: only its
                       acknowledgement is sent, a DONE with the attention flag
   "hold": false,      true: requests are read and logged but nothing is answered, attentions
                       neither, until it is false again (a hung server)
   "gone": false,      true: open connections are closed, and new ones right after accept
   "cut": "text",      the next request whose statement or batch contains the text is carried out
   "cut_id": 1}        as usual, then its connection is closed without a reply; once for each
                       cut and cut_id the file names (another cut_id cuts the same text again)

Script (JSON):
  {"login": {"accept": true} | {"accept": false, "number": 18456, "message": "..."}
            | {"accept": false, "errors": [{"number": 4060, "class": 11, "message": "..."}, ...]},
                                       (in that order, as a server sends 4060, then 18456)
   "responses": [ {"match": "text in the statement or batch",   (first match wins)
                   "results": [ {"columns": [{"name": "c", "type": "int"|"bit"|"float"|
                                  "nvarchar"|"nvarchar(max)"|"varbinary(max)"|"uniqueidentifier"|
                                  "datetime", "size": 50}],
                                 "rows": [[value, ...]]} ],
                   "outputs": [{"name": "@x", "type": "int", "value": 1}],
                   "rowcount": 1,
                   "error": {"number": 547, "state": 1, "class": 16, "message": "..."},
                   "params": {"@name": value, ...},       (also all of these, when given)
                   "stored_once": true,     answers as the one-result insert does: a result set of
                                            one column "stored", 1 the first time, 0 after; each
                                            time is logged as {"kind": "stored", "stored": 1 or 0},
                                            a cut one too (the server did the work, only its reply
                                            was lost)
                   "stored_rows": {"column": {"param": "@P1", "type": "int"}, ...}} ]}
                                            the first result set also lists each row a stored_once
                                            response stored, its columns named here taken from that
                                            request's parameters (others null), as a table read back
Values: null, numbers, strings; bytes as {"hex": "..."} or {"repeat": "ab", "count": 1000};
text of a given length as {"text": "x", "count": 5000}; datetime as "YYYY-MM-DD HH:MM:SS.mmm".
"""

import argparse
import datetime
import json
import os
import select
import socket
import struct
import sys
import threading
import time
import uuid

PRELOGIN, LOGIN7, SQLBATCH, RPC, REPLY, ATTENTION = 0x12, 0x10, 0x01, 0x03, 0x04, 0x06
COLLATION = bytes([0x09, 0x04, 0xD0, 0x00, 0x34])  # Latin1_General_CI_AS, as servers send it
TYPE_NAMES = {0x26: "intn", 0x38: "int", 0x30: "tinyint", 0x34: "smallint", 0x7F: "bigint", 0x32: "bit",
              0x68: "bitn", 0x6D: "floatn", 0x3E: "float", 0x3B: "real", 0xE7: "nvarchar", 0xA7: "varchar",
              0xEF: "nchar", 0xAF: "char", 0xA5: "varbinary", 0xAD: "binary", 0x24: "uniqueidentifier",
              0x6F: "datetimen", 0x3D: "datetime", 0x2A: "datetime2", 0x28: "date", 0x6A: "decimal",
              0x6C: "numeric", 0x63: "ntext", 0x23: "text", 0x22: "image"}
FIXED_SIZES = {0x30: 1, 0x34: 2, 0x38: 4, 0x7F: 8, 0x32: 1, 0x3E: 8, 0x3B: 4, 0x3D: 8}


class Reader:
    def __init__(self, data):
        self.d, self.i = data, 0

    def take(self, n):
        if self.i + n > len(self.d):
            raise ValueError("truncated message")
        out = self.d[self.i:self.i + n]
        self.i += n
        return out

    def u8(self):
        return self.take(1)[0]

    def u16(self):
        return struct.unpack("<H", self.take(2))[0]

    def u32(self):
        return struct.unpack("<I", self.take(4))[0]

    def u64(self):
        return struct.unpack("<Q", self.take(8))[0]

    def bvarchar(self):
        return self.take(self.u8() * 2).decode("utf-16-le")

    def at_end(self):
        return self.i >= len(self.d)


def read_plp(r):
    total = r.u64()
    if total == 0xFFFFFFFFFFFFFFFF:
        return None
    out = bytearray()
    while True:
        n = r.u32()
        if n == 0:
            break
        out += r.take(n)
    return bytes(out)


def read_type_info(r):
    t = r.u8()
    info = {"type": TYPE_NAMES.get(t, hex(t)), "code": t}
    if t in FIXED_SIZES:
        info["size"] = FIXED_SIZES[t]
    elif t in (0x26, 0x68, 0x6D, 0x24, 0x6F):
        info["size"] = r.u8()
    elif t in (0xE7, 0xA7, 0xEF, 0xAF):
        info["size"] = r.u16()
        info["collation"] = r.take(5).hex()
    elif t in (0xA5, 0xAD):
        info["size"] = r.u16()
    elif t in (0x2A,):
        info["scale"] = r.u8()
    elif t == 0x28:
        pass
    elif t in (0x6A, 0x6C):
        info["size"], info["precision"], info["scale"] = r.u8(), r.u8(), r.u8()
    elif t in (0x63, 0x23, 0x22):
        info["size"] = r.u32()
        if t != 0x22:
            info["collation"] = r.take(5).hex()
    else:
        raise ValueError("type %s not understood" % hex(t))
    return info


def read_value(r, info):
    t = info["code"]
    if t in FIXED_SIZES:
        raw = r.take(FIXED_SIZES[t])
        return decode_fixed(t, raw)
    if t in (0xE7, 0xA7, 0xEF, 0xAF, 0xA5, 0xAD):
        if info["size"] == 0xFFFF:
            raw = read_plp(r)
        else:
            n = r.u16()
            raw = None if n == 0xFFFF else r.take(n)
        if raw is None:
            return None
        if t in (0xE7, 0xEF):
            return raw.decode("utf-16-le")
        if t in (0xA7, 0xAF):
            return raw.decode("latin-1")
        return {"hex": raw.hex(), "length": len(raw)}
    if t in (0x63, 0x23, 0x22):  # as a parameter: a length and the bytes, no text pointer
        n = r.u32()
        if n == 0xFFFFFFFF:
            return None
        raw = r.take(n)
        return raw.decode("utf-16-le") if t == 0x63 else (raw.decode("latin-1") if t == 0x23 else {"hex": raw.hex(), "length": n})
    if t == 0x28:
        n = r.u8()
        return None if n == 0 else str(datetime.date(1, 1, 1) + datetime.timedelta(days=int.from_bytes(r.take(3), "little")))
    n = r.u8()
    if n == 0:
        return None
    raw = r.take(n)
    if t == 0x26:
        return int.from_bytes(raw, "little", signed=True)
    if t == 0x68:
        return bool(raw[0])
    if t == 0x6D:
        return struct.unpack("<d" if n == 8 else "<f", raw)[0]
    if t == 0x24:
        return "{" + str(uuid.UUID(bytes_le=raw)).upper() + "}"
    if t == 0x6F:
        days, ticks = struct.unpack("<iI", raw)
        moment = datetime.datetime(1900, 1, 1) + datetime.timedelta(days=days, milliseconds=round(ticks * 10 / 3))
        return moment.strftime("%Y-%m-%d %H:%M:%S.%f")[:-3]
    if t in (0x6A, 0x6C):
        sign = 1 if raw[0] else -1
        return sign * int.from_bytes(raw[1:], "little") / (10 ** info["scale"])
    if t == 0x2A:
        return raw.hex()
    return raw.hex()


def decode_fixed(t, raw):
    if t == 0x32:
        return bool(raw[0])
    if t == 0x3E:
        return struct.unpack("<d", raw)[0]
    if t == 0x3B:
        return struct.unpack("<f", raw)[0]
    return int.from_bytes(raw, "little", signed=True)


def skip_all_headers(r):
    total = r.u32()
    r.take(total - 4)


def parse_rpc(data):
    r = Reader(data)
    skip_all_headers(r)
    n = r.u16()
    if n == 0xFFFF:
        proc = {10: "sp_executesql", 11: "sp_prepare", 12: "sp_execute", 13: "sp_prepexec"}.get(r.u16(), "proc")
    else:
        proc = r.take(n * 2).decode("utf-16-le")
    r.u16()  # option flags
    params = []
    while not r.at_end():
        if r.d[r.i] in (0x80, 0xFF):  # batch separator
            break
        name = r.bvarchar()
        status = r.u8()
        info = read_type_info(r)
        value = read_value(r, info)
        params.append({"name": name, "type": info["type"], "size": info.get("size"),
                       "byRef": bool(status & 1), "value": value})
    entry = {"kind": "rpc", "proc": proc, "params": params}
    if proc == "sp_executesql" and params:
        entry["statement"] = params[0]["value"]
        entry["declaration"] = params[1]["value"] if len(params) > 1 else ""
        entry["params"] = params[2:]
    return entry


def parse_login(data):
    r = Reader(data)
    fields = {}
    names = ["host", "user", "password", "app", "server", "extension", "library", "language", "database"]
    for k, name in enumerate(names):
        off, cch = struct.unpack_from("<HH", data, 36 + 4 * k)
        raw = bytearray(data[off:off + cch * 2])
        if name == "password":
            raw = bytearray(((b ^ 0xA5) >> 4 | ((b ^ 0xA5) & 0x0F) << 4) & 0xFF for b in raw)
        if name != "extension":
            fields[name] = bytes(raw).decode("utf-16-le", errors="replace")
    fields["tdsVersion"] = hex(struct.unpack_from("<I", data, 4)[0])
    fields["kind"] = "login"
    del r
    return fields


# ---- replies -------------------------------------------------------------------------------

def b_varchar(s):
    e = s.encode("utf-16-le")
    return bytes([len(e) // 2]) + e


def us_varchar(s):
    e = s.encode("utf-16-le")
    return struct.pack("<H", len(e) // 2) + e


def done(token, status, count=0, curcmd=0xC1):
    return bytes([token]) + struct.pack("<HHQ", status, curcmd, count)


def error_token(number, state, klass, message):
    body = struct.pack("<iBB", number, state, klass) + us_varchar(message) + b_varchar("standin") + b_varchar("") + struct.pack("<i", 1)
    return bytes([0xAA]) + struct.pack("<H", len(body)) + body


def column_type(col):
    kind = col["type"]
    if kind == "int":
        return bytes([0x26, 4])
    if kind == "bit":
        return bytes([0x68, 1])
    if kind == "float":
        return bytes([0x6D, 8])
    if kind == "nvarchar":
        return bytes([0xE7]) + struct.pack("<H", col.get("size", 50) * 2) + COLLATION
    if kind == "nvarchar(max)":
        return bytes([0xE7]) + struct.pack("<H", 0xFFFF) + COLLATION
    if kind == "varbinary(max)":
        return bytes([0xA5]) + struct.pack("<H", 0xFFFF)
    if kind == "uniqueidentifier":
        return bytes([0x24, 16])
    if kind == "datetime":
        return bytes([0x6F, 8])
    raise ValueError("column type " + kind)


def expand(value):
    if isinstance(value, dict):
        if "hex" in value:
            return bytes.fromhex(value["hex"])
        if "repeat" in value:
            return value["repeat"].encode() * value["count"]
        if "text" in value:
            return value["text"] * value["count"]
    return value


def plp(raw):
    if raw is None:
        return struct.pack("<Q", 0xFFFFFFFFFFFFFFFF)
    out = struct.pack("<Q", len(raw))
    for k in range(0, len(raw), 8000):
        chunk = raw[k:k + 8000]
        out += struct.pack("<I", len(chunk)) + chunk
    return out + struct.pack("<I", 0)


def encode_value(col, value):
    kind, value = col["type"], expand(value)
    if kind in ("nvarchar(max)", "varbinary(max)"):
        if value is None:
            return plp(None)
        return plp(value.encode("utf-16-le") if kind == "nvarchar(max)" else value)
    if kind == "nvarchar":
        if value is None:
            return struct.pack("<H", 0xFFFF)
        e = value.encode("utf-16-le")
        return struct.pack("<H", len(e)) + e
    if value is None:
        return b"\x00"
    if kind == "int":
        return b"\x04" + struct.pack("<i", value)
    if kind == "bit":
        return b"\x01" + bytes([1 if value else 0])
    if kind == "float":
        return b"\x08" + struct.pack("<d", value)
    if kind == "uniqueidentifier":
        return b"\x10" + uuid.UUID(value.strip("{}")).bytes_le
    if kind == "datetime":
        moment = datetime.datetime.strptime(value, "%Y-%m-%d %H:%M:%S.%f")
        delta = moment - datetime.datetime(1900, 1, 1)
        ticks = round((delta.seconds + delta.microseconds / 1e6) * 300)
        return b"\x08" + struct.pack("<iI", delta.days, ticks)
    raise ValueError("value of " + kind)


def result_set(result):
    cols = result["columns"]
    out = bytes([0x81]) + struct.pack("<H", len(cols))
    for col in cols:
        out += struct.pack("<IH", 0, 0x0009) + column_type(col) + b_varchar(col["name"])  # nullable, updatable unknown
    for row in result.get("rows", []):
        out += b"\xD1" + b"".join(encode_value(col, v) for col, v in zip(cols, row))
    return out, len(result.get("rows", []))


STORED_ONCE = set()  # the stored_once responses that have stored their row
STORED_ROWS = []  # the parameters of each request that stored one, as given_params has them
STORED_LOCK = threading.Lock()


def given_params(params):
    # A driver that sends its parameters without names: they are @P1, @P2... by position.
    return {(p["name"] or "@P%d" % (k + 1)).lower(): p["value"] for k, p in enumerate(params)}


def stored_answer(response, params):
    with STORED_LOCK:
        first = id(response) not in STORED_ONCE
        STORED_ONCE.add(id(response))
        if first:
            STORED_ROWS.append(given_params(params))
    return {"columns": [{"name": "stored", "type": "int"}], "rows": [[1 if first else 0]]}


def with_stored_rows(response):
    wanted = response.get("stored_rows")
    if not wanted or not response.get("results"):
        return response
    first = response["results"][0]
    columns = [dict(c, type=wanted[c["name"]]["type"]) if c["name"] in wanted else c for c in first["columns"]]
    with STORED_LOCK:
        stored = [[given.get(wanted[c["name"]]["param"].lower()) if c["name"] in wanted else None for c in columns]
                  for given in STORED_ROWS]
    first = dict(first, columns=columns, rows=first.get("rows", []) + stored)
    response = dict(response, results=[first] + response["results"][1:])
    if "rowcount" in response:
        response["rowcount"] += len(stored)
    return response


def reply_for(response, rpc):
    out = b""
    if response.get("error"):
        e = response["error"]
        out += error_token(e["number"], e.get("state", 1), e.get("class", 16), e["message"])
        return out + done(0xFD, 0x0002)
    for result in response.get("results", []):
        tokens, count = result_set(result)
        out += tokens + done(0xFF if rpc else 0xFD, 0x0010 | 0x0001, count)
    if "rowcount" in response:
        out += done(0xFF if rpc else 0xFD, 0x0010 | 0x0001, response["rowcount"])
    if rpc:
        out += b"\x79" + struct.pack("<i", 0)
        for k, output in enumerate(response.get("outputs", [])):
            col = {"type": output["type"]}
            out += (b"\xAC" + struct.pack("<H", k) + b_varchar(output["name"]) + b"\x01" + struct.pack("<IH", 0, 0x0009)
                    + column_type(col) + encode_value(col, output["value"]))
        return out + done(0xFE, 0x0000)
    return out + done(0xFD, 0x0000)


def same(given, wanted):
    if isinstance(given, str) and isinstance(wanted, str):
        return given.strip("{}").lower() == wanted.strip("{}").lower()
    return given == wanted


class Control:
    """The live settings of the control file, shared by every connection."""

    POLL = 0.05

    def __init__(self, path):
        self.path, self.lock = path, threading.Lock()
        self.text, self.values = None, {}
        self.cut_key, self.cut_armed = (None, None), False

    def current(self):
        if not self.path:
            return {}
        try:
            with open(self.path, encoding="utf-8") as f:
                text = f.read()
            values = json.loads(text)
        except (OSError, ValueError):
            with self.lock:
                return self.values
        with self.lock:
            if text != self.text:
                self.text, self.values = text, values if isinstance(values, dict) else {}
                key = (self.values.get("cut"), self.values.get("cut_id"))
                if key != self.cut_key:
                    self.cut_key, self.cut_armed = key, bool(key[0])
            return self.values

    def take_cut(self, text):
        """Whether the request of this text is the one to cut; a cut is taken once."""
        self.current()
        with self.lock:
            cut = self.values.get("cut")
            if self.cut_armed and cut and cut in text:
                self.cut_armed = False
                return True
            return False


class Gone(Exception):
    """The control file says the server is gone, or the request was cut: close at once."""


class Connection(threading.Thread):
    def __init__(self, sock, script, log, lock, control):
        super().__init__(daemon=True)
        self.sock, self.script, self.log, self.lock, self.control = sock, script, log, lock, control
        self.round_trips, self.bytes_in, self.bytes_out = 0, 0, 0

    def record(self, entry):
        with self.lock:
            self.log.write(json.dumps(entry, ensure_ascii=False) + "\n")
            self.log.flush()

    def recv_exact(self, n):
        data = b""
        while len(data) < n:
            chunk = self.sock.recv(n - len(data))
            if not chunk:
                raise ConnectionError
            data += chunk
        self.bytes_in += len(data)
        return data

    def readable(self, seconds):
        return bool(select.select([self.sock], [], [], seconds)[0])

    def check_gone(self):
        if self.control.current().get("gone"):
            raise Gone

    def message(self):
        # Idle between requests, a connection still learns that the server went.
        while not self.readable(Control.POLL):
            self.check_gone()
        kind, payload = None, b""
        while True:
            header = self.recv_exact(8)
            kind, status, length = header[0], header[1], struct.unpack(">H", header[2:4])[0]
            payload += self.recv_exact(length - 8)
            if status & 0x01:
                return kind, payload

    def send(self, payload, kind=REPLY, size=4096):
        packet_id = 1
        for k in range(0, max(len(payload), 1), size - 8):
            chunk = payload[k:k + size - 8]
            last = k + size - 8 >= len(payload)
            self.sock.sendall(struct.pack(">BBHHBB", kind, 1 if last else 0, len(chunk) + 8, 0, packet_id & 0xFF, 0) + chunk)
            self.bytes_out += len(chunk) + 8
            packet_id += 1
        self.round_trips += 1

    def wait(self, seconds):
        """Waits seconds, and for as long as the server is held. True when an ATTENTION came
        meanwhile: it ends the wait at once unless held."""
        end, attention = time.monotonic() + seconds, False
        while True:
            control = self.control.current()
            if control.get("gone"):
                raise Gone
            held = control.get("hold")
            if not held and (attention or time.monotonic() >= end):
                return attention
            poll = Control.POLL if held else max(0.0, min(end - time.monotonic(), Control.POLL))
            if self.readable(poll):
                kind, _ = self.message()
                attention = attention or kind == ATTENTION

    def answer(self, payload):
        """Sends payload after the delay; only the acknowledgement when an ATTENTION cancelled it."""
        if self.wait(self.control.current().get("delay_ms", 0) / 1000):
            self.send(done(0xFD, 0x0020))
        else:
            self.send(payload)

    def run(self):
        kind, payload = None, b""
        try:
            self.check_gone()
            while True:
                kind, payload = self.message()
                if kind == PRELOGIN:
                    self.answer(prelogin_reply())
                elif kind == LOGIN7:
                    entry = parse_login(payload)
                    self.record(entry)
                    login = self.script.get("login", {"accept": True})
                    if login.get("accept", True):
                        self.answer(login_ack(entry.get("database", "")))
                    else:
                        errors = login.get("errors") or [login]
                        self.answer(b"".join(error_token(e.get("number", 18456), 1, e.get("class", 14),
                                                         e.get("message", "Login failed.")) for e in errors)
                                    + done(0xFD, 0x0002))
                        break
                elif kind in (SQLBATCH, RPC):
                    if kind == RPC:
                        entry = parse_rpc(payload)
                        text = entry.get("statement") or entry.get("proc", "")
                    else:
                        r = Reader(payload)
                        skip_all_headers(r)
                        text = r.d[r.i:].decode("utf-16-le")
                        entry = {"kind": "batch", "text": text}
                    self.record(entry)
                    # Carried out first, as a server does before the reply is lost on the way.
                    response = self.response(text, entry.get("params", []))
                    if response.get("stored_once"):
                        stored = stored_answer(response, entry.get("params", []))
                        self.record({"kind": "stored", "stored": stored["rows"][0][0]})
                        response = dict(response, results=[stored])
                    if self.control.take_cut(text):
                        raise Gone
                    self.answer(reply_for(with_stored_rows(response), kind == RPC))
                elif kind == ATTENTION:
                    # Nothing is running by now: only the acknowledgement is owed.
                    self.wait(0)
                    self.send(done(0xFD, 0x0020))
                else:
                    self.answer(done(0xFD, 0x0000))
        except (ConnectionError, OSError, Gone):
            pass
        except Exception as error:  # a request we do not understand: say so in the log
            self.record({"kind": "standin-error", "message": repr(error), "packet": kind, "payload": payload.hex()})
        finally:
            try:
                self.sock.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass
            self.sock.close()
            self.record({"kind": "traffic", "round_trips": self.round_trips, "bytes_in": self.bytes_in,
                         "bytes_out": self.bytes_out})

    def response(self, text, params):
        given = given_params(params)
        for response in self.script.get("responses", []):
            wanted = response.get("params", {})
            if response.get("match", "") in text and all(same(given.get(k.lower()), v) for k, v in wanted.items()):
                return response
        return {"rowcount": 0}


def prelogin_reply():
    options = [(0x00, bytes([16, 0, 0x0F, 0xA0, 0, 0])), (0x01, b"\x02"), (0x02, b"\x00"), (0x03, b""), (0x04, b"\x00")]
    header_len = 5 * len(options) + 1
    head, body = b"", b""
    for token, data in options:
        head += struct.pack(">BHH", token, header_len + len(body), len(data))
        body += data
    return head + b"\xFF" + body


def login_ack(database):
    env = b""
    if database:
        body = bytes([1]) + b_varchar(database) + b_varchar("master")
        env += b"\xE3" + struct.pack("<H", len(body)) + body
    body = bytes([7, 5]) + COLLATION + b"\x00"  # collation of the database
    env += b"\xE3" + struct.pack("<H", len(body)) + body
    body = bytes([4]) + b_varchar("4096") + b_varchar("4096")
    env += b"\xE3" + struct.pack("<H", len(body)) + body
    ack = b"\x01" + bytes([0x74, 0x00, 0x00, 0x04]) + b_varchar("Microsoft SQL Server") + bytes([16, 0, 0x0F, 0xA0])
    return env + b"\xAD" + struct.pack("<H", len(ack)) + ack + done(0xFD, 0x0000)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--script", required=True)
    parser.add_argument("--log", required=True)
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--control")
    args = parser.parse_args()
    with open(args.script, encoding="utf-8") as f:
        script = json.load(f)
    log = open(args.log, "a", encoding="utf-8")
    lock = threading.Lock()
    server = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    server.bind(("127.0.0.1", args.port))
    server.listen(16)
    print(server.getsockname()[1], flush=True)
    control = Control(args.control)
    while True:
        sock, _ = server.accept()
        control.current()
        Connection(sock, script, log, lock, control).start()


if __name__ == "__main__":
    sys.exit(main())
