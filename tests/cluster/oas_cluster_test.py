"""A real Dask cluster on this machine: a scheduler and three workers, each in
a network namespace of its own, joined by a bridge in a namespace of its
own, all on loopback-range addresses (127.100.0.0/24, route_localnet on).
A client in a fifth namespace prices a book of pools' OAS across the
cluster, kills one worker outright once a third of the partitions are done,
and must still get, byte for byte, the CSV a single process writes for the
same book. It prints the rows per second of both.

Needs root, `ip` (iproute2) and Debian's dask and distributed; exits 77
(skipped, saying why) without them. Everything it makes it removes, in a
finally, whatever fails: its processes by their ids, then its namespaces
(and with them their veths and the bridge).

Run by CTest with the module on PYTHONPATH; it works in a temporary folder
of its own, and shows its processes' logs when it fails.
"""

import os
import pathlib
import shutil
import signal
import subprocess
import sys
import tempfile
import time

POOLS = 3000
PARTITIONS = 30
THREADS = 2
PATHS = 128
SUBNET = "127.100.0"
PORT = 8786
SECONDS = 300


def skip(why):
    print(f"skipped: {why}")
    sys.exit(77)


def run(*command, check=True):
    done = subprocess.run(command, capture_output=True, text=True)
    if check and done.returncode != 0:
        raise RuntimeError(f"{' '.join(command)}: {done.stderr.strip()}")
    return done


class Namespaces:
    """The namespaces, the bridge and the veths, made and removed."""

    def __init__(self, tag):
        self.tag = tag
        self.made = []

    def name(self, role):
        return f"zx{self.tag}{role}"

    def make(self, roles):
        hub = self.name("hub")
        self._add(hub)
        run("ip", "netns", "exec", hub, "ip", "link", "add", "br0", "type", "bridge")
        run("ip", "netns", "exec", hub, "ip", "link", "set", "br0", "up")
        addresses = {}
        for number, role in enumerate(roles, start=1):
            ns = self.name(role)
            self._add(ns)
            # One end in the node's namespace, the other on the hub's bridge.
            run("ip", "link", "add", f"zx{self.tag}{number}a", "netns", ns, "type", "veth",
                "peer", "name", f"zx{self.tag}{number}b", "netns", hub)
            run("ip", "netns", "exec", hub, "ip", "link", "set", f"zx{self.tag}{number}b", "master", "br0", "up")
            address = f"{SUBNET}.{number}"
            inside = lambda *c: run("ip", "netns", "exec", ns, *c)
            inside("sysctl", "-qw", "net.ipv4.conf.all.route_localnet=1")
            inside("sysctl", "-qw", f"net.ipv4.conf.zx{self.tag}{number}a.route_localnet=1")
            inside("ip", "link", "set", "lo", "up")
            # lo claims all of 127/8 as local; left with 127.0.0.1 alone, the subnet goes out on the veth.
            inside("ip", "route", "del", "local", "127.0.0.0/8", "dev", "lo", "table", "local")
            inside("ip", "addr", "add", f"{address}/24", "dev", f"zx{self.tag}{number}a")
            inside("ip", "link", "set", f"zx{self.tag}{number}a", "up")
            addresses[role] = address
        return addresses

    def _add(self, ns):
        run("ip", "netns", "add", ns)
        self.made.append(ns)

    def remove(self):
        for ns in reversed(self.made):
            run("ip", "netns", "del", ns, check=False)


def book_csv(folder):
    import pandas as pd

    rows = []
    for i in range(POOLS):
        gross = 6.0 + (i % 41) * 0.1
        rows.append({"pool": f"P{i:05d}", "settle": "1999-03-01", "delay": 45, "gross": round(gross, 2),
                     "net": round(gross - 0.5, 2), "wam": 360 - (i % 7) * 12, "age": i % 7 * 12,
                     "price": round(96.0 + (i % 53) * 0.2, 2)})
    path = folder / "book.csv"
    pd.DataFrame(rows).to_csv(path, index=False)
    return path


CLIENT = r'''
import os, signal, sys, time
import dask.dataframe as dd, distributed, pandas as pd
import zembranox.dask
from zembranox import rates
book, out, scheduler, victim, partitions, paths = sys.argv[1:7]
curve = rates.curve_from_par([0.5, 1, 2, 5, 10, 30], [4.6, 4.8, 5.0, 5.2, 6.0, 6.5])
model = rates.HullWhite(curve, a=0.05, sigma=0.01)
frame = pd.read_csv(book, dtype=str)
ddf = dd.from_pandas(frame, npartitions=int(partitions))
with distributed.Client(scheduler, timeout=60) as client:
    client.wait_for_workers(3, timeout=60)
    start = time.monotonic()
    parts = client.compute(zembranox.dask.oas(ddf, curve, model, rates.RefinanceModel(), paths=int(paths)).to_delayed())
    done = 0
    for _ in distributed.as_completed(parts):
        done += 1
        if done == len(parts) // 3:
            os.kill(int(victim), signal.SIGKILL)
    result = pd.concat(client.gather(parts))
    seconds = time.monotonic() - start
    result.to_csv(out, index=False)
    print(f"cluster: {len(result) / seconds:.0f} rows/s with a worker killed at a third")
'''


def main():
    if os.geteuid() != 0:
        skip("the cluster's namespaces need root")
    if not shutil.which("ip"):
        skip("no ip (iproute2)")
    try:
        import distributed  # noqa: F401
        import pandas as pd
        from zembranox import rates, standard
    except ImportError as missing:
        skip(f"no {missing.name}")
    with tempfile.TemporaryDirectory(prefix="zembranox-cluster-") as temporary:
        folder = pathlib.Path(temporary)
        status = in_folder(folder, pd, rates, standard)
        if status != 0:
            for log in sorted(folder.glob("*.log")):
                print(f"--- {log.name}", log.read_text()[-3000:], sep="\n")
        return status


def in_folder(folder, pd, rates, standard):
    book = book_csv(folder)
    frame = pd.read_csv(book, dtype=str)
    curve = rates.curve_from_par([0.5, 1, 2, 5, 10, 30], [4.6, 4.8, 5.0, 5.2, 6.0, 6.5])
    model = rates.HullWhite(curve, a=0.05, sigma=0.01)
    start = time.monotonic()
    alone = standard.oas_frame(frame, curve, model, rates.RefinanceModel(), paths=PATHS, jobs=3 * THREADS)
    print(f"one process, {3 * THREADS} threads: {len(alone) / (time.monotonic() - start):.0f} rows/s")
    alone.to_csv(folder / "alone.csv", index=False)

    spaces = Namespaces(os.getpid() % 100000)
    processes = []
    try:
        addresses = spaces.make(["sched", "w1", "w2", "w3", "client"])
        scheduler = f"tcp://{addresses['sched']}:{PORT}"
        environment = {**os.environ, "DASK_DISTRIBUTED__WORKER__DAEMON": "False"}
        log = lambda name: open(folder / f"{name}.log", "w")
        processes.append(subprocess.Popen(
            ["ip", "netns", "exec", spaces.name("sched"), "dask-scheduler", "--host", addresses["sched"],
             "--port", str(PORT), "--no-dashboard", "--no-show"], stdout=log("scheduler"), stderr=subprocess.STDOUT,
            env=environment))
        workers = {}
        for role in ("w1", "w2", "w3"):
            # `ip netns exec` execs the worker itself: its id is the worker's.
            workers[role] = subprocess.Popen(
                ["ip", "netns", "exec", spaces.name(role), "dask-worker", scheduler, "--host", addresses[role],
                 "--nthreads", str(THREADS), "--no-nanny", "--no-dashboard", "--death-timeout", "60"],
                stdout=log(role), stderr=subprocess.STDOUT, env=environment, cwd=folder)
            processes.append(workers[role])
        client = subprocess.run(
            ["ip", "netns", "exec", spaces.name("client"), sys.executable, "-c", CLIENT, str(book),
             str(folder / "cluster.csv"), scheduler, str(workers["w2"].pid), str(PARTITIONS), str(PATHS)],
            capture_output=True, text=True, env=environment, timeout=SECONDS)
        print(client.stdout, end="")
        if client.returncode != 0:
            print(client.stderr)
            return 1
        if workers["w2"].poll() is None:
            print("the worker meant to be killed is still running")
            return 1
        same = (folder / "cluster.csv").read_bytes() == (folder / "alone.csv").read_bytes()
        print("the cluster's figures are the single process's, byte for byte" if same else
              "the cluster's figures differ from the single process's")
        return 0 if same else 1
    finally:
        for process in processes:
            if process.poll() is None:
                process.send_signal(signal.SIGKILL)
            process.wait()
        spaces.remove()


if __name__ == "__main__":
    sys.exit(main())
