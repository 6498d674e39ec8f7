package android.content;

import java.util.LinkedHashMap;
import java.util.Map;

/** Stands in for android.content.ContentValues: columns and values, in the order put. */
public final class ContentValues {
    private final Map<String, Object> values = new LinkedHashMap<>();

    public void put(String key, String value) { values.put(key, value); }
    public void put(String key, Integer value) { values.put(key, value); }
    public void clear() { values.clear(); }
    public Object get(String key) { return values.get(key); }

    @Override
    public String toString() {
        return values.toString();
    }
}
