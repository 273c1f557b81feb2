"""An HTTPS server on 127.0.0.1 for the update tests: answers from a routes file (JSON, read
on every request) and logs each request's path and headers, one JSON line each.

usage: https_server.py cert.pem key.pem routes.json log.jsonl  (prints the port)
"""
import http.server
import json
import ssl
import sys
import time

CERT, KEY, ROUTES, LOG = sys.argv[1:5]


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def do_GET(self):
        with open(LOG, "a") as log:
            log.write(json.dumps({"path": self.path, "headers": dict(self.headers)}) + "\n")
        with open(ROUTES) as f:
            routes = json.load(f)
        route = routes.get(self.path, {"status": 404, "body": "missing"})
        body = route.get("body", "").encode()
        if "body_size" in route:
            body = b"x" * route["body_size"]
        if "body_file" in route:
            with open(route["body_file"], "rb") as f:
                body = f.read()
        self.send_response(route.get("status", 200))
        for name, value in route.get("headers", {}).items():
            self.send_header(name, value)
        if "content_length" in route:
            self.send_header("Content-Length", str(route["content_length"]))
        elif not route.get("no_length"):
            self.send_header("Content-Length", str(len(body)))
        self.send_header("Connection", "close")
        self.end_headers()
        self.wfile.flush()
        time.sleep(route.get("delay", 0))
        try:
            self.wfile.write(body)
            self.wfile.flush()
            time.sleep(route.get("hold", 0))
        except OSError:
            pass
        self.close_connection = True


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
server.daemon_threads = True
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(CERT, KEY)
server.socket = context.wrap_socket(server.socket, server_side=True)
print(server.server_address[1], flush=True)
server.serve_forever()
