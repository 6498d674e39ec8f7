package android.net;

import org.tumbletop.testhost.HostLog;

/** Stands in for android.net.Uri (abstract there, parse returns a subclass). */
public abstract class Uri {
    public static Uri parse(String text) {
        HostLog.record("Uri.parse " + text);
        return new Uri() {
            @Override
            public String toString() {
                return text;
            }
        };
    }
}
