#!/usr/bin/env bash
# Deliveries per second through nginx (TLS on 127.0.0.1) and fcgiwrap into each database, with
# 1, 8 and 32 clients at once (wrk, a Lua script making every POST a result mail of its own),
# beside the same number of mails through `einliefern` as many at once, in one run; then two
# web servers on this machine in front of one PostgreSQL server. Everything runs in a folder of
# its own below WORK, with a throw-away PostgreSQL server (fsync on) and its own nginx and
# fcgiwrap, all ended when the script ends.
#   tools/http-bench.sh SAMMLER MAIL [WORK] [SECONDS]
# SAMMLER: the kringelwert-sammler to measure; MAIL: a result mail to vary (its Message-ID and
# From address are replaced per request).
set -euo pipefail

sammler=$(readlink -f "$1")
mail=$(readlink -f "$2")
work=${3:-/tmp/kw-http-bench}
seconds=${4:-15}
here=$(cd "$(dirname "$0")" && pwd)
template="$here/../packaging/sammler/senden.cgi.in"
for tool in nginx fcgiwrap wrk openssl; do
  command -v "$tool" >/dev/null || [ -x "/usr/sbin/$tool" ] || { echo "$tool fehlt" >&2; exit 69; }
done
pgbin=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -1)

rm -rf "$work"
mkdir -p "$work"
chmod 0755 "$work"
groups=()
cleanup() {
  for g in "${groups[@]}"; do kill -TERM -- "-$g" 2>/dev/null || true; done
  sleep 1
  for g in "${groups[@]}"; do kill -KILL -- "-$g" 2>/dev/null || true; done
  [ -d "$work/pg/data" ] && runuser -u postgres -- "$pgbin/pg_ctl" -D "$work/pg/data" -m immediate stop >/dev/null 2>&1 || true
}
trap cleanup EXIT

# A throw-away PostgreSQL with fsync on, reached over its socket in the folder.
mkdir -p "$work/pg" && chown postgres "$work/pg"
runuser -u postgres -- "$pgbin/initdb" -D "$work/pg/data" -A trust -U postgres >/dev/null
runuser -u postgres -- "$pgbin/pg_ctl" -D "$work/pg/data" -l "$work/pg/log" -w \
  -o "-k $work/pg -c listen_addresses= -c max_connections=300" start >/dev/null

openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 \
  -keyout "$work/key.pem" -out "$work/cert.pem" 2>/dev/null

# One web server: nginx on `port`, fcgiwrap with 32 children, the package's script with
# settings of its own. Each in a process group of its own, so that the children end with it.
server() { # NAME PORT SETTINGS
  local dir="$work/$1" port=$2
  mkdir -p "$dir"/{body,fastcgi,proxy,uwsgi,scgi}
  printf '%s\n' "$3" >"$dir/settings"
  sed -e "s|@KW_SAMMLER_HTTP_SETTINGS@|$dir/settings|" -e "s|@KW_SAMMLER_PROGRAM@|$sammler|" "$template" >"$dir/senden.cgi"
  chmod 0755 "$dir/senden.cgi"
  cat >"$dir/nginx.conf" <<EOF
user root;
daemon off;
worker_processes 2;
pid $dir/nginx.pid;
error_log $dir/error.log;
events { worker_connections 256; }
http {
  access_log off;
  client_body_temp_path $dir/body; fastcgi_temp_path $dir/fastcgi; proxy_temp_path $dir/proxy;
  uwsgi_temp_path $dir/uwsgi; scgi_temp_path $dir/scgi;
  server {
    listen 127.0.0.1:$port ssl;
    ssl_certificate $work/cert.pem; ssl_certificate_key $work/key.pem;
    location = /kringelwert/senden {
      client_max_body_size 1m;
      include /etc/nginx/fastcgi_params;
      fastcgi_param SCRIPT_FILENAME $dir/senden.cgi;
      fastcgi_pass unix:$dir/fcgiwrap.sock;
    }
  }
}
EOF
  setsid /usr/sbin/fcgiwrap -c 32 -s "unix:$dir/fcgiwrap.sock" & groups+=($!)
  setsid nginx -p "$dir" -c "$dir/nginx.conf" -e "$dir/error.log" & groups+=($!)
  for _ in $(seq 100); do [ -S "$dir/fcgiwrap.sock" ] && [ -f "$dir/nginx.pid" ] && break; sleep 0.1; done
}

# Every request a mail of its own: the thread's number and a counter in its Message-ID and
# From address (so the limits per sender never apply).
cat >"$work/post.lua" <<'EOF'
local template
local counter = 0
local run = os.getenv("KW_RUN") or "run"
local threads = 0
function setup(thread)
  threads = threads + 1
  thread:set("prefix", run .. "t" .. threads)
end
function init(args)
  local f = assert(io.open(os.getenv("KW_MAIL"), "rb"))
  template = f:read("*a")
  f:close()
end
function request()
  counter = counter + 1
  local id = prefix .. "-" .. counter
  local body = template:gsub("Message%-ID: <[^>]*>", "Message-ID: <" .. id .. "@bench.example.org>", 1)
                       :gsub("(\nFrom: [^<]*<)[^>]*>", "%1" .. id .. "@bench.example.org>", 1)
  return wrk.format("POST", "/kringelwert/senden",
                    {["Content-Type"] = "message/rfc822", ["Accept"] = "application/json"}, body)
end
EOF

# N mails of their own for einliefern, made like the Lua script's.
mails() { # FOLDER N
  mkdir -p "$1"
  python3 - "$mail" "$1" "$2" <<'EOF'
import re, sys
template = open(sys.argv[1], 'rb').read()
for i in range(int(sys.argv[3])):
    ident = ('pipe-%s-%d' % (sys.argv[2].rsplit('/', 1)[-1], i)).encode()
    body = re.sub(rb'Message-ID: <[^>]*>', b'Message-ID: <' + ident + b'@bench.example.org>', template, count=1)
    body = re.sub(rb'(\nFrom: [^<]*<)[^>]*>', rb'\g<1>' + ident + b'@bench.example.org>', body, count=1)
    open('%s/%06d.eml' % (sys.argv[2], i), 'wb').write(body)
EOF
}

accepted() { # DATABASE-ARGUMENTS...
  "$sammler" "$@" statistik --json | python3 -c 'import json,sys; print(json.load(sys.stdin)["accepted"])'
}

echo "# $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) processors, load before: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "| database | clients | HTTP: deliveries | per second | einliefern: mails | per second |"
echo "|---|---|---|---|---|---|"
port=18443
for backend in sqlite postgresql; do
  if [ $backend = sqlite ]; then
    db=(--datenbank "$work/sqlite/ergebnisse.sqlite")
    mkdir -p "$work/sqlite"
    settings="KRINGELWERT_SAMMLER_DATENBANK='$work/sqlite/ergebnisse.sqlite'"
  else
    runuser -u postgres -- "$pgbin/createdb" -h "$work/pg" kw
    db=(--postgresql "host=$work/pg dbname=kw user=postgres")
    settings="KRINGELWERT_SAMMLER_POSTGRESQL='host=$work/pg dbname=kw user=postgres'"
  fi
  : >"$work/leer.mbox"
  "$sammler" "${db[@]}" importieren "$work/leer.mbox" >/dev/null
  port=$((port + 1))
  server "$backend" $port "$settings
KRINGELWERT_SAMMLER_HTTP_OPTIONEN='--je-adresse 0 --je-absender 0'"
  for clients in 1 8 32; do
    before=$(accepted "${db[@]}")
    KW_RUN="$backend-$clients" KW_MAIL="$mail" wrk -t $((clients < 4 ? clients : 4)) -c $clients -d "${seconds}s" -s "$work/post.lua" \
      --timeout 60s "https://127.0.0.1:$port/kringelwert/senden" >"$work/wrk-$backend-$clients.txt"
    sleep 2 # the requests still under way when wrk stops are stored, and counted, too
    n=$(( $(accepted "${db[@]}") - before ))
    http_rate=$(python3 -c "print(f'{$n / $seconds:.1f}')")
    mails "$work/mails-$backend-$clients" "$n"
    start=$(date +%s.%N)
    find "$work/mails-$backend-$clients" -name '*.eml' -print0 \
      | xargs -0 -P "$clients" -I{} sh -c '"$0" "$@" einliefern < "{}" >/dev/null' "$sammler" "${db[@]}"
    end=$(date +%s.%N)
    piped=$(( $(accepted "${db[@]}") - before - n ))
    pipe_rate=$(python3 -c "print(f'{$piped / ($end - $start):.1f}')")
    errors=$(grep -E "Non-2xx|Socket errors" "$work/wrk-$backend-$clients.txt" | tr -s ' ' | tr '\n' ' ' || true)
    echo "| $backend | $clients | $n in ${seconds} s${errors:+ ($errors)} | $http_rate | $piped | $pipe_rate |"
  done
done

# Two web servers (nginx and fcgiwrap each) in front of the one PostgreSQL server, 16 clients
# each at once, beside one of them alone with 32.
port=$((port + 1))
server postgresql-2 $port "KRINGELWERT_SAMMLER_POSTGRESQL='host=$work/pg dbname=kw user=postgres'
KRINGELWERT_SAMMLER_HTTP_OPTIONEN='--je-adresse 0 --je-absender 0'"
db=(--postgresql "host=$work/pg dbname=kw user=postgres")
before=$(accepted "${db[@]}")
KW_RUN=two-a KW_MAIL="$mail" wrk -t 4 -c 16 -d "${seconds}s" -s "$work/post.lua" "https://127.0.0.1:$((port - 1))/kringelwert/senden" \
  --timeout 60s >"$work/wrk-two-a.txt" &
first=$!
KW_RUN=two-b KW_MAIL="$mail" wrk -t 4 -c 16 -d "${seconds}s" -s "$work/post.lua" "https://127.0.0.1:$port/kringelwert/senden" \
  --timeout 60s >"$work/wrk-two-b.txt"
wait "$first"
sleep 2
n=$(( $(accepted "${db[@]}") - before ))
echo
echo "two web servers, one PostgreSQL, 2 x 16 clients: $n deliveries in $seconds s, $(python3 -c "print(f'{$n / $seconds:.1f}')") per second"
echo "# load after: $(cut -d' ' -f1-3 /proc/loadavg)"
