"""Serves the web build: the wasm type browsers insist on for streaming compilation, and no
caching, so a rebuilt game is the one loaded. The game runs on one thread, so it needs no
cross-origin isolation (which would also keep the cross-promotion's pictures from other hosts out)."""
import functools
import http.server
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript", ".data": "application/octet-stream"}

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, format, *args):
        sys.stderr.write("web-serve: " + format % args + "\n")


def main():
    host, port, root = sys.argv[1], int(sys.argv[2]), sys.argv[3]
    server = http.server.ThreadingHTTPServer((host, port), functools.partial(Handler, directory=root))
    print(f"web-serve: http://{host}:{port}/ serving {root}", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
