"""HTTP and FTP servers on the loopback interface for the space-weather tests.

usage: loopback_servers.py ROOT [refuse-anonymous] [ftp-log=PATH]
Serves ROOT over HTTP and FTP (anonymous, or no anonymous login at all),
prints "HTTP <port> FTP <port> STALL <port>" and runs until killed.

Besides the files of ROOT the HTTP server has two hostile paths:
  /drip/...        answers 200 and then two bytes a second, for ever;
  /stream/N/...    answers 200 without a length and sends N bytes;
  /slow/N/R/...    answers 200 with the length N and sends N bytes at R bytes
                   a second, an honest slow link.
The STALL port accepts connections and never says a word (neither an HTTP
answer nor an FTP greeting). With ftp-log=PATH every FTP login and every
CWD with its argument is appended to PATH, one line each.
"""
import functools
import http.server
import logging
import socket
import sys
import threading
import time

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer

root = sys.argv[1]
options = sys.argv[2:]
refuse = "refuse-anonymous" in options
ftp_log = next((o[len("ftp-log="):] for o in options if o.startswith("ftp-log=")), None)
logging.disable(logging.CRITICAL)


class Handler(http.server.SimpleHTTPRequestHandler):
    protocol_version = "HTTP/1.0"

    def log_message(self, *args):
        pass

    def do_GET(self):
        try:
            if self.path.startswith("/drip/"):
                self.send_response(200)
                self.end_headers()
                while True:
                    self.wfile.write(b"ab")
                    self.wfile.flush()
                    time.sleep(1)
            if self.path.startswith("/slow/"):
                size, rate = int(self.path.split("/")[2]), int(self.path.split("/")[3])
                self.send_response(200)
                self.send_header("Content-Length", str(size))
                self.end_headers()
                piece = max(1, rate // 10)
                while size > 0:
                    self.wfile.write(b"s" * min(piece, size))
                    self.wfile.flush()
                    size -= piece
                    time.sleep(0.1)
                return
            if self.path.startswith("/stream/"):
                size = int(self.path.split("/")[2])
                self.send_response(200)
                self.end_headers()
                chunk = b"x" * 65536
                while size > 0:
                    self.wfile.write(chunk[:size])
                    size -= len(chunk)
                return
        except (BrokenPipeError, ConnectionResetError):
            return
        super().do_GET()


class QuietServer(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        pass  # a client that hangs up on a refused body is what the tests want


httpd = QuietServer(("127.0.0.1", 0), functools.partial(Handler, directory=root))
threading.Thread(target=httpd.serve_forever, daemon=True).start()

stall = socket.socket()
stall.bind(("127.0.0.1", 0))
stall.listen(16)
held = []


def hold():
    while True:
        conn, _ = stall.accept()
        held.append(conn)


threading.Thread(target=hold, daemon=True).start()


def log(line):
    if ftp_log:
        with open(ftp_log, "a") as f:
            f.write(line + "\n")


class LoggingFTPHandler(FTPHandler):
    def on_login(self, username):
        log("LOGIN " + username)

    def pre_process_command(self, line, cmd, arg):
        if cmd == "CWD":
            log("CWD " + arg)  # as the client sent it, before any mapping
        return super().pre_process_command(line, cmd, arg)


authorizer = DummyAuthorizer()
if not refuse:
    authorizer.add_anonymous(root)
handler = LoggingFTPHandler
handler.authorizer = authorizer
handler.passive_ports = range(40000, 40200)
ftpd = FTPServer(("127.0.0.1", 0), handler)
print("HTTP %d FTP %d STALL %d" % (httpd.server_address[1], ftpd.address[1],
                                   stall.getsockname()[1]), flush=True)
ftpd.serve_forever()
