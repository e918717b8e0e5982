#pragma once
// A print server on the loopback that goes wrong in one way, for the tests of
// what the printer does when a server does not behave: it listens on
// 127.0.0.1 at a port of its own and serves every connection, all on one
// thread of its own, until it is destroyed.
//
//     MisbehavingServer server(MisbehavingServer::Fault::headersThenNothing);
//     server.useInThisProcess();
//     CupsPrinter printer;
//     EXPECT_THROW(printer.printLine(""), PrinterFailure);
//
// It reads and drops whatever a client sends, so that no client write ever
// blocks on it.

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace zembranox::testing {

class MisbehavingServer {
public:
    enum class Fault {
        neverAnswers,        // takes the connection and the requests, says nothing
        headersThenNothing,  // answers each request with headers and no body
        demandsPassword,     // answers each request with 401 and a Basic challenge
    };

    explicit MisbehavingServer(Fault fault);
    // Closes every connection and ends the thread.
    ~MisbehavingServer();
    MisbehavingServer(const MisbehavingServer&) = delete;
    MisbehavingServer& operator=(const MisbehavingServer&) = delete;

    // "127.0.0.1:port", as CUPS_SERVER takes it.
    std::string address() const;
    // "NAME=value" entries for a child process that is to print here: the
    // current environment with the spooler pointed at this server.
    std::vector<std::string> environment() const;
    // Points libcups in this process at this server.
    void useInThisProcess() const;
    // Whole requests received so far.
    int requestsSeen() const { return requests_.load(); }

private:
    void serve();
    void serveClient(int client, std::string& received);

    Fault fault_;
    int listener_ = -1;
    int wake_[2] = {-1, -1};  // written to end the thread
    int port_ = 0;
    std::atomic<int> requests_{0};
    std::thread thread_;
};

}  // namespace zembranox::testing
