"""HTTP and FTP servers on the loopback interface for the space-weather tests.

usage: loopback_servers.py ROOT [refuse-anonymous]
Serves ROOT over HTTP and FTP (anonymous, or no anonymous login at all),
prints "HTTP <port> FTP <port>" and runs until killed.
"""
import functools
import http.server
import logging
import sys
import threading

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer

root = sys.argv[1]
refuse = len(sys.argv) > 2 and sys.argv[2] == "refuse-anonymous"
logging.disable(logging.CRITICAL)


class Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Quiet, directory=root))
threading.Thread(target=httpd.serve_forever, daemon=True).start()

authorizer = DummyAuthorizer()
if not refuse:
    authorizer.add_anonymous(root)
handler = FTPHandler
handler.authorizer = authorizer
handler.passive_ports = range(40000, 40200)
ftpd = FTPServer(("127.0.0.1", 0), handler)
print("HTTP %d FTP %d" % (httpd.server_address[1], ftpd.address[1]), flush=True)
ftpd.serve_forever()
