# Sourced by the test scripts that play against the local product server.
# start_product_server BINARY FOLDER [server options...] starts it on a free port of 127.0.0.1 and waits
# (up to 10 s) for the address it prints; it sets server_pid and server_url, and returns 1 with the
# server's own words when it does not come up. stop_product_server ends it; call it from the EXIT trap.
start_product_server() {
  local bin="$1" folder="$2"; shift 2
  "$bin" --port 0 "$@" >"$folder/server.out" 2>"$folder/server.err" &
  server_pid=$!
  server_url=""
  for _ in $(seq 1 200); do
    server_url="$(grep -o 'http://127.0.0.1:[0-9]*' "$folder/server.out" | head -n 1)"
    [ -n "$server_url" ] && return 0
    kill -0 "$server_pid" 2>/dev/null || break
    sleep 0.05
  done
  echo "FAIL: the local product server did not start: $(cat "$folder/server.err" "$folder/server.out")"
  return 1
}

stop_product_server() {
  if [ -n "${server_pid:-}" ]; then
    kill "$server_pid" 2>/dev/null
    wait "$server_pid" 2>/dev/null
    server_pid=""
  fi
}
