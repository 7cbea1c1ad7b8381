#!/usr/bin/env python3
"""Runs the real game headless against hostile XML within the caps the game sets, and reports
for each case how the game ended, the processor time it took, its first frame and its longest
frame interval (--timing). The texts are made here, none is kept:

  feed-declaration  a news feed whose declaration quotes the start of a comment, then 45,000
                    nested elements (135 KB)
  feed-quote        a news feed that begins with a node starting with a quote ("<'>"), then
                    45,000 nested elements
  seen-news         OldNewsTolvane.xml made like feed-declaration, with a feed set
  seen-news-refs    OldNewsTolvane.xml as large as it may be (1 MiB), whose text is
                    character references
  seen-news-blank   the same of line ends
  config            config.cfg within its size cap with 22,154 nested elements after such a
                    declaration
  feed-attributes   a 1 MiB feed of one element with as many attributes as fit (some 150,000)
                    after such a declaration
  feed-item-blank   a 1 MiB feed of items whose end tags are written "</item >"
  baseline          a feed of 20 items and nothing else, for comparison

Feeds are served from a server on 127.0.0.1 started here. The opening book is measured by
`bench book`.

usage: tools/bench/hostile.py [--frames N] [CHESS ...]   (build/release/chess by default)
"""
import http.server
import os
import re
import subprocess
import sys
import tempfile
import threading
import time

DECLARATION_HIDING_A_COMMENT = '<?xml version="><!--"?>'
LARGEST_FEED = 1 << 20
TIMEOUT = 600
LARGEST_CONFIG = 1024 + 1024 * 64
LARGEST_SEEN_NEWS = 1 << 20


def nested(head, root, levels):
    return head + "<" + root + ">" + "<a>" * levels


def attribute_names():
    letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
    others = letters + "0123456789"
    level = list(letters)
    while True:
        yield from level
        level = [name + c for name in level for c in others]


def many_attributes(head, root, largest):
    """One element with as many attributes, each of a name of its own, as fit in `largest`."""
    parts = [head + "<" + root]
    size = len(parts[0]) + 2
    for name in attribute_names():
        attribute = " %s=''" % name
        if size + len(attribute) > largest:
            break
        parts.append(attribute)
        size += len(attribute)
    return "".join(parts) + "/>"


def filled(head, unit, tail, largest=LARGEST_SEEN_NEWS):
    return head + unit * ((largest - len(head) - len(tail)) // len(unit)) + tail


def blank_item_ends():
    head = '<?xml version="1.0"?><rss version="2.0"><channel>'
    items = []
    size = len(head)
    i = 0
    while size < LARGEST_FEED - 200:
        item = "<item><title>%d</title></item >" % i
        items.append(item)
        size += len(item)
        i += 1
    return head + "".join(items) + "</channel></rss>"


def cases():
    deep = 45000
    hidden = (LARGEST_CONFIG - len(DECLARATION_HIDING_A_COMMENT) - len("<ConfigPack>")) // 3
    items = "".join("<item><title>News %d</title></item>" % i for i in range(20))
    return [
        ("baseline", {"feed": '<?xml version="1.0"?><rss><channel>%s</channel></rss>' % items}),
        ("feed-declaration", {"feed": nested(DECLARATION_HIDING_A_COMMENT, "rss", deep)}),
        ("feed-quote", {"feed": nested("<'>", "rss", deep)}),
        ("seen-news", {"OldNewsTolvane.xml": nested(DECLARATION_HIDING_A_COMMENT, "news", deep)}),
        ("seen-news-refs", {"OldNewsTolvane.xml": filled("<news>", "&#x41;", "</news>")}),
        ("seen-news-blank", {"OldNewsTolvane.xml": filled("<news>", "\r\n", "</news>")}),
        ("config", {"config.cfg": nested(DECLARATION_HIDING_A_COMMENT, "ConfigPack", hidden)}),
        ("feed-attributes",
         {"feed": many_attributes(DECLARATION_HIDING_A_COMMENT, "rss", LARGEST_FEED - 64)}),
        ("feed-item-blank", {"feed": blank_item_ends()}),
    ]


class Feed(http.server.BaseHTTPRequestHandler):
    body = b"<rss/>"

    def do_GET(self):
        self.send_response(200)
        self.send_header("Content-Type", "application/rss+xml")
        self.send_header("Content-Length", str(len(Feed.body)))
        self.end_headers()
        self.wfile.write(Feed.body)

    def log_message(self, *args):
        pass


def run(chess, name, files, frames, port):
    with tempfile.TemporaryDirectory() as documents:
        Feed.body = files.get("feed", '<?xml version="1.0"?><rss><channel/></rss>').encode()
        # The news page was seen before, so the feed is fetched at launch.
        with open(os.path.join(documents, "UserDefaults.xml"), "w") as f:
            f.write('<UserDefaults><value key="SubscriptionNewsTolvane" text="1" /></UserDefaults>')
        with open(os.path.join(documents, "OldNewsTolvane.xml"), "w") as f:
            f.write(files.get("OldNewsTolvane.xml", "<news />"))
        if "config.cfg" in files:
            with open(os.path.join(documents, "config.cfg"), "w") as f:
                f.write(files["config.cfg"])
        services = os.path.join(documents, "services.ini")
        with open(services, "w") as f:
            f.write("[news]\nfeed = http://127.0.0.1:%d/feed.xml\n" % port)
        resources = os.path.join(os.path.dirname(os.path.abspath(chess)), "resources")
        if not os.path.isdir(resources):
            resources = os.path.join("build", "release", "resources")
        env = dict(os.environ, EGL_PLATFORM="surfaceless", LIBGL_ALWAYS_SOFTWARE="1",
                   ALSOFT_DRIVERS="null")
        start = time.monotonic()
        before = os.times()
        try:
            result = subprocess.run(
                [chess, "--headless", "--frames", str(frames), "--timing", "--documents",
                 documents, "--services", services, "--resources", resources],
                stdout=subprocess.PIPE, stderr=subprocess.STDOUT, env=env, timeout=TIMEOUT)
        except subprocess.TimeoutExpired:
            print("%-17s still running after %d s, killed" % (name, TIMEOUT))
            return
        after = os.times()
        wall = time.monotonic() - start
        cpu = (after.children_user - before.children_user) + (
            after.children_system - before.children_system)
        out = result.stdout.decode(errors="replace")
        first = re.search(r"first frame presented ([0-9.]+) ms", out)
        longest = re.search(r"longest ([0-9.]+) ms", out)
        ending = "exit %d" % result.returncode if result.returncode >= 0 else \
            "killed by signal %d" % -result.returncode
        refusals = [line for line in out.splitlines()
                    if "cannot be read" in line or "Error Load News" in line]
        print("%-17s %-20s cpu %6.2f s  wall %6.2f s  first frame %s  longest frame %s" % (
            name, ending, cpu, wall, first.group(1) + " ms" if first else "-",
            longest.group(1) + " ms" if longest else "-"))
        for line in refusals[:2]:
            print("%17s %s" % ("", line.replace(documents, "DOCS")[:150]))
        sys.stdout.flush()


def main():
    args = sys.argv[1:]
    frames = 180
    if args[:1] == ["--frames"]:
        frames = int(args[1])
        args = args[2:]
    binaries = args or ["build/release/chess"]
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Feed)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    try:
        for chess in binaries:
            print("== %s, %d frames" % (chess, frames))
            for name, files in cases():
                run(chess, name, files, frames, server.server_address[1])
    finally:
        server.shutdown()


if __name__ == "__main__":
    main()
