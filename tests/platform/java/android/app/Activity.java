package android.app;

import android.content.Intent;
import org.tumbletop.testhost.HostLog;

/** Stands in for the Android activity: only what the game calls on it. */
public class Activity {
    public void sendBroadcast(Intent intent) {
        HostLog.record("sendBroadcast " + intent);
    }
}
