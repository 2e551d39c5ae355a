# Sourced by the scripts that run the game beside the local ad service (bash).
#
#   start_adservice PATH/TO/kickarena-adservice
#
# Starts the service on a free port of 127.0.0.1 and sets ADSERVICE_URL to its address (empty when
# it did not come up in 10 s). Its standard input is a pipe this shell holds, so the service stops
# when the script that started it ends.
start_adservice() {
  ADSERVICE_URL=""
  [ -x "$1" ] || return 1
  coproc ADSERVICE { exec "$1" --port 0 --exit-on-stdin-eof 2>/dev/null; }
  local url=""
  read -r -t 10 url <&"${ADSERVICE[0]}" || true
  [[ "$url" == http://127.0.0.1:* ]] || return 1
  ADSERVICE_URL="$url"
}
