package org.tumbletop.testhost;

import java.util.ArrayList;
import java.util.List;

/** What the stand-in host classes were asked to do, in order, for the tests to read. */
public final class HostLog {
    private static final List<String> calls = new ArrayList<>();

    private HostLog() {}

    public static synchronized void record(String call) {
        calls.add(call);
    }

    /** Every call since the last take, one a line. */
    public static synchronized String take() {
        String all = String.join("\n", calls);
        calls.clear();
        return all;
    }
}
