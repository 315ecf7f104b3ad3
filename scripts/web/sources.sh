# Sourced by scripts/web/libraries.sh: writes $web_apt/sources.list, the private list of Debian's
# source packages the web libraries are built from, after the mirror this machine installs from.
# apt keeps that in /etc/apt/sources.list.d/debian.sources (Debian 12's images) or in
# /etc/apt/sources.list (the installer, debootstrap), in either format; Debian's own mirror is
# the last resort. Only bookworm and its security updates are listed: the versions the desktop
# build links.
web_write_source_list() {
  local lists=() list
  for list in /etc/apt/sources.list.d/debian.sources /etc/apt/sources.list; do
    [[ -f $list ]] && lists+=("$list")
  done
  # Prints "URI SUITE" for every binary-package source with Debian's main component, of one line
  # ("deb [options] URI SUITE COMPONENT...") or of a stanza (Types, URIs, Suites and Components
  # fields, stanzas apart by blank lines).
  awk '
    function stanza(  u, s, nu, ns, uri, suite) {
      if (enabled != "no" && (" " types " ") ~ / deb / && (" " components " ") ~ / main /) {
        nu = split(uris, uri, " "); ns = split(suites, suite, " ")
        for (u = 1; u <= nu; u++) for (s = 1; s <= ns; s++) print uri[u], suite[s]
      }
      types = uris = suites = components = enabled = ""
    }
    $1 == "deb" {
      i = 2
      if ($i ~ /^\[/) { while ($i !~ /\]$/ && i < NF) i++; i++ }
      for (c = i + 2; c <= NF; c++) if ($c == "main") { print $i, $(i + 1); break }
      next
    }
    /^[ \t]*$/ { stanza(); next }
    tolower($1) == "types:" { $1 = ""; types = $0 }
    tolower($1) == "uris:" { $1 = ""; uris = $0 }
    tolower($1) == "suites:" { $1 = ""; suites = $0 }
    tolower($1) == "components:" { $1 = ""; components = $0 }
    tolower($1) == "enabled:" { enabled = tolower($2) }
    END { stanza() }
  ' "${lists[@]}" </dev/null | awk '$2 == "bookworm" || $2 == "bookworm-security" { print "deb-src", $1, $2, "main" }' |
    sort -u >"$web_apt/sources.list.tmp"
  [[ -s $web_apt/sources.list.tmp ]] || printf '%s\n' "deb-src http://deb.debian.org/debian bookworm main" \
    "deb-src http://deb.debian.org/debian-security bookworm-security main" >"$web_apt/sources.list.tmp"
  mv "$web_apt/sources.list.tmp" "$web_apt/sources.list"
}
