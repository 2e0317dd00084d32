#!/usr/bin/python3
# Small servers for the transfer tests, each following what a BBS of today
# does with packets, started by a test on 127.0.0.1 and stopped by it:
#
#   netservers.py ftp   ROOT [options]  a BBS's FTP server: RETR <id>.qwk builds
#                                       the packet, 550 when there is none, the
#                                       packet goes once sent whole; STOR <id>.rep
#                                       takes the replies, any other name 553
#   netservers.py ssjs  ROOT [options]  a web server's qwk.ssjs: GET gives the
#                                       packet or 204, POST ?received=N confirms
#                                       (400 on a size mismatch), POST with a body
#                                       takes the replies (409 while one is pending)
#   netservers.py api   ROOT [options]  a BBS's QWK API: POST login gives a token,
#                                       GET packet with it, POST reply
#
# ROOT holds the packet to serve (packet.qwk; none: no new mail) and gets
# every reply packet received (received-N.rep) and a log of the requests
# (requests.log, one line each, never a password). The chosen port is
# printed as "PORT n" once the server listens. Every server ends by itself
# after --lifetime seconds or --requests requests.

import argparse
import base64
import json
import os
import socket
import ssl
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer


def parse():
    p = argparse.ArgumentParser()
    p.add_argument("kind", choices=["ftp", "ssjs", "api"])
    p.add_argument("root")
    p.add_argument("--id", default="MYBBS")
    p.add_argument("--user", default="johndoe")
    p.add_argument("--password", default="secret")
    p.add_argument("--cert")
    p.add_argument("--key")
    p.add_argument("--delay", type=float, default=0.0, help="seconds of silence before the packet")
    p.add_argument("--rate", type=int, default=0, help="bytes a second (0: as fast as it goes)")
    p.add_argument("--lifetime", type=float, default=60.0)
    p.add_argument("--requests", type=int, default=200)
    p.add_argument("--limited", type=int, default=0, help="API: answer 429 with this Retry-After")
    p.add_argument("--wrong-size", action="store_true", help="ssjs: confirmations all mismatch")
    p.add_argument("--pending", action="store_true", help="ssjs: an earlier reply is pending")
    p.add_argument("--name", default="", help="Content-Disposition filename of the packet")
    p.add_argument("--keep", action="store_true", help="the packet is never deleted (benchmarks)")
    return p.parse_args()


ARGS = parse()
ROOT = ARGS.root
PACKET = os.path.join(ROOT, "packet.qwk")
COUNT = [0]
LOCK = threading.Lock()


def log(line):
    with LOCK:
        COUNT[0] += 1
        with open(os.path.join(ROOT, "requests.log"), "a") as f:
            f.write(line + "\n")
        if COUNT[0] >= ARGS.requests:
            os._exit(0)


def store_reply(data):
    with LOCK:
        n = 1
        while os.path.exists(os.path.join(ROOT, "received-%d.rep" % n)):
            n += 1
        with open(os.path.join(ROOT, "received-%d.rep" % n), "wb") as f:
            f.write(data)


def send_slowly(write, data):
    if ARGS.rate <= 0:
        write(data)
        return
    step = max(1, ARGS.rate // 20)
    for i in range(0, len(data), step):
        write(data[i:i + step])
        time.sleep(0.05)


def end_after_lifetime():
    time.sleep(ARGS.lifetime)
    os._exit(0)


def serve_ftp():
    from pyftpdlib.authorizers import DummyAuthorizer
    from pyftpdlib.handlers import FTPHandler
    from pyftpdlib.servers import ThreadedFTPServer as FTPServer

    base = FTPHandler
    if ARGS.cert:
        from pyftpdlib.handlers import TLS_FTPHandler
        base = TLS_FTPHandler

    class Handler(base):
        def ftp_RETR(self, file):
            name = os.path.basename(file)
            log("RETR " + name)
            if name.lower() != ARGS.id.lower() + ".qwk":
                self.respond("550 No such file.")
                return
            time.sleep(ARGS.delay)  # packing: the data connection stays silent
            if not os.path.exists(PACKET):
                self.respond("550 No QWK packet created (no new messages)")
                return
            return base.ftp_RETR(self, PACKET)

        def on_file_sent(self, file):
            if not ARGS.keep:
                os.remove(PACKET)  # sent whole: gone on the server

        def ftp_STOR(self, file, mode="w"):
            name = os.path.basename(file)
            log("STOR " + name)
            if name.lower() != ARGS.id.lower() + ".rep":
                self.respond("553 Invalid QWK reply packet filename.")
                return
            n = 1
            while os.path.exists(os.path.join(ROOT, "received-%d.rep" % n)):
                n += 1
            return base.ftp_STOR(self, os.path.join(ROOT, "received-%d.rep" % n), mode)

        def ftp_USER(self, line):
            log("USER " + line)
            return base.ftp_USER(self, line)

    if ARGS.cert:
        Handler.certfile = ARGS.cert
        Handler.keyfile = ARGS.key
        Handler.tls_control_required = True
        Handler.tls_data_required = True
    authorizer = DummyAuthorizer()
    authorizer.add_user(ARGS.user, ARGS.password, ROOT, perm="elrw")
    Handler.authorizer = authorizer
    Handler.banner = "Synchronet-style FTP server ready"
    Handler.passive_ports = None
    server = FTPServer(("127.0.0.1", 0), Handler)
    server.max_cons = 4
    print("PORT %d" % server.socket.getsockname()[1], flush=True)
    server.serve_forever(timeout=0.5)


class Web(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    disable_nagle_algorithm = True  # headers and body are written apart

    def log_message(self, *args):
        pass

    def reply(self, status, body=b"", headers=None, slow=False):
        self.send_response(status)
        for k, v in (headers or {}).items():
            self.send_header(k, v)
        if status != 204:
            self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if status != 204 and body:
            if slow:
                send_slowly(self.wfile.write, body)
            else:
                self.wfile.write(body)

    def body(self):
        n = int(self.headers.get("Content-Length", "0"))
        return self.rfile.read(n) if n > 0 else b""

    def basic_ok(self):
        given = self.headers.get("Authorization", "")
        want = "Basic " + base64.b64encode(("%s:%s" % (ARGS.user, ARGS.password)).encode()).decode()
        return given == want

    def send_packet(self, extra):
        time.sleep(ARGS.delay)
        if not os.path.exists(PACKET):
            self.reply(204)
            return
        with open(PACKET, "rb") as f:
            data = f.read()
        headers = dict(extra)
        headers["Content-Type"] = "application/zip"
        if ARGS.name:
            headers["Content-Disposition"] = 'attachment; filename="%s"' % ARGS.name
        self.reply(200, data, headers, slow=True)


class Ssjs(Web):
    def do_GET(self):
        log("GET " + self.path)
        if not self.basic_ok():
            self.reply(403, b"Authorization required")
            return
        self.send_packet({})

    def do_POST(self):
        log("POST " + self.path)
        data = self.body()
        if not self.basic_ok():
            self.reply(403, b"Authorization required")
            return
        if "received=" in self.path:
            size = int(self.path.split("received=")[1].split("&")[0])
            if ARGS.wrong_size or not os.path.exists(PACKET) or os.path.getsize(PACKET) != size:
                self.reply(400, b"Size mismatch")
                return
            if not ARGS.keep:
                os.remove(PACKET)
            self.reply(200, b"OK")
            return
        if ARGS.pending:
            self.reply(409, b"REP packet already pending")
            return
        store_reply(data)
        self.reply(200, b"OK")


TOKEN = "tok-" + base64.b16encode(os.urandom(8)).decode()


class Api(Web):
    def client_ok(self):
        if not self.headers.get("X-V3-Client"):
            self.reply(400, b'{"error":"X-V3-Client header required"}')
            return False
        if ARGS.limited:
            self.reply(429, b'{"error":"rate limited"}', {"Retry-After": str(ARGS.limited)})
            return False
        return True

    def token_ok(self):
        if self.headers.get("Authorization", "") != "Bearer " + TOKEN:
            self.reply(401, b'{"error":"unauthorized"}')
            return False
        return True

    def do_GET(self):
        log("GET " + self.path)
        if not self.client_ok() or not self.token_ok():
            return
        if self.path.rstrip("/") != "/api/qwk/packet":
            self.reply(404, b"not found")
            return
        self.send_packet({"X-QWK-Messages": "3"})
        if os.path.exists(PACKET) and not ARGS.keep:
            os.remove(PACKET)  # the letters were marked read before it was sent

    def do_POST(self):
        log("POST " + self.path)
        data = self.body()
        if not self.client_ok():
            return
        path = self.path.rstrip("/")
        if path == "/api/qwk/login":
            try:
                given = json.loads(data)
            except ValueError:
                self.reply(400, b'{"error":"bad json"}')
                return
            if given.get("handle") != ARGS.user or given.get("password") != ARGS.password:
                self.reply(401, b'{"error":"invalid credentials"}')
                return
            self.reply(200, json.dumps({"token": TOKEN, "expiresAt": "2099-01-01T00:00:00Z"}).encode(),
                       {"Content-Type": "application/json"})
            return
        if path == "/api/qwk/reply":
            if not self.token_ok():
                return
            if len(data) > 16 * 1024 * 1024:
                self.reply(413, b'{"error":"too large"}')
                return
            store_reply(data)
            self.reply(200, b'{"posted":2,"skipped":0,"duplicate":1,"wrongBBS":0}',
                       {"Content-Type": "application/json"})
            return
        self.reply(404, b"not found")


def serve_http(handler):
    server = ThreadingHTTPServer(("127.0.0.1", 0), handler)
    server.daemon_threads = True
    if ARGS.cert:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(ARGS.cert, ARGS.key)
        server.socket = context.wrap_socket(server.socket, server_side=True)
    print("PORT %d" % server.server_address[1], flush=True)
    server.serve_forever(poll_interval=0.2)


def main():
    threading.Thread(target=end_after_lifetime, daemon=True).start()
    if ARGS.kind == "ftp":
        serve_ftp()
    elif ARGS.kind == "ssjs":
        serve_http(Ssjs)
    else:
        serve_http(Api)


if __name__ == "__main__":
    main()
