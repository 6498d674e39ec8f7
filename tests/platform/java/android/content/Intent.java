package android.content;

import android.net.Uri;
import org.tumbletop.testhost.HostLog;

/** Stands in for android.content.Intent: an action and its data. */
public class Intent {
    private final String action;
    private final Uri data;

    public Intent(String action, Uri data) {
        HostLog.record("new Intent " + action + " " + data);
        this.action = action;
        this.data = data;
    }

    @Override
    public String toString() {
        return action + " " + data;
    }
}
